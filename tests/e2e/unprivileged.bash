# Shared by the end-to-end scripts (sourced after tmux_session.bash): root
# may read and write anything, so a test of refused permissions runs the
# program as nobody when it runs as root.

# unprivileged_launcher PROGRAM DIR: a script in $WORK that starts PROGRAM
# in DIR, as nobody when root; its path is printed. $WORK is opened to
# everyone so that nobody may reach what a test puts there.
unprivileged_launcher() {
  local as="" launcher=$WORK/launch-$RANDOM
  if [[ $(id -u) == 0 ]]; then
    require setpriv
    as="setpriv --reuid=65534 --regid=65534 --clear-groups"
  fi
  chmod 755 "$WORK"
  printf '#!/bin/sh\ncd "%s" && exec %s "%s"\n' "$2" "$as" "$1" >"$launcher"
  chmod 755 "$launcher"
  echo "$launcher"
}
