# Shared by the end-to-end scripts (sourced first): a script that cannot run
# here ends with status 77, which ctest counts as skipped, never as passed.
skip() {
  echo "SKIP: $*"
  exit 77
}

# require TOOL...: skips unless every tool is installed.
require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/setup-deps)"
  done
}
