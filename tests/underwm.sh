#!/usr/bin/env bash
# underwm.sh PROGRAM [ARGS...]: runs one test program on the current X
# display under a window manager, openbox, which frames its windows and,
# through the margins of the rc.xml in $XDG_CONFIG_HOME/openbox, keeps a
# strip of the screen free as a desktop panel would. Waits until openbox
# manages the screen and publishes its work area, and stops it after.
set -u
# Whether openbox manages the screen and has published its work area.
managed() {
  timeout 60 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" \
    && timeout 60 xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= "
}
# A loaded machine may take long to start it: up to a minute, polling, so
# a fast machine goes on at once. An openbox that ends before it manages
# the screen is started again, twice at most, with what it said kept.
log=$XDG_CONFIG_HOME/openbox/openbox.log
: >"$log"
wm=""
up=""
for attempt in 1 2 3; do
  openbox --config-file "$XDG_CONFIG_HOME/openbox/rc.xml" 2>>"$log" &
  wm=$!
  deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ] && kill -0 "$wm" 2>/dev/null; do
    managed && { up=yes; break; }
    sleep 0.05
  done
  [ -n "$up" ] && break
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  echo "underwm.sh: openbox ended or did not manage the screen (attempt $attempt)" >>"$log"
done
if [ -z "$up" ]; then
  cat "$log" >&2
  echo "underwm.sh: openbox did not start" >&2
  exit 1
fi
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
# What openbox said on the way, when the test failed.
[ $rc -ne 0 ] && cat "$log" >&2
exit $rc
