// The Linux calls that emscripten's system layer lacks, for the unit suite
// built for WebAssembly: each fails with ENOSYS, so the tests that need them
// (a small file system mounted in a namespace of their own) skip.
#include <cerrno>

extern "C" {

int unshare(int) {
  errno = ENOSYS;
  return -1;
}

int mount(const char*, const char*, const char*, unsigned long, const void*) {
  errno = ENOSYS;
  return -1;
}

int umount2(const char*, int) {
  errno = ENOSYS;
  return -1;
}

}  // extern "C"
