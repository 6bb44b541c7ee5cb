#!/usr/bin/env bash
# The beep reaches the sound device, once a key, and the sound system is up only around it:
# while it is up, SDL keeps threads that wake ten or more times a second, through every sweep
# and every wait for a key. SDL's "disk" driver stands in for a sound card: it writes what it
# plays to a file, as 16-bit samples at the rate asked for (48000 a second, one channel).
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x

sound="$work/sound.raw"
# Threads of the sound system: SDL's device threads and its device watchers.
sound_threads() { cat /proc/"$wpid"/task/*/comm 2>/dev/null | grep -c '^SDL' || true; }
# within SECONDS COMMAND...: whether the command succeeds within that time (a loaded machine
# starts and stops the sound system later).
within() {
  local until=$(($(date +%s%N) + ${1%.*} * 1000000000))
  shift
  while ! "$@"; do
    [ "$(date +%s%N)" -lt "$until" ] || return 1
    sleep 0.1
  done
}
no_sound_threads() { [ "$(sound_threads)" = 0 ]; }
some_sound_thread() { [ "$(sound_threads)" -ge 1 ]; }
# Samples of the file that are not silence.
sounding() { od -An -v -td2 -w2 "$sound" 2>/dev/null | awk '$1 != 0 {n++} END {print n + 0}'; }

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$sound start_window --scale 1
n=$(sound_threads)
if [ "$n" != 0 ] || [ -e "$sound" ]; then
  report "before any beep" "$n sound threads, and the device's file is $([ -e "$sound" ] || echo "not ")there"
fi

# The grid beeps at a key it does not take. The sound system stays up a second after a beep.
xdotool key a
within 2 some_sound_thread || report "while beeping" "no sound thread runs"
sleep 1
within 4 no_sound_threads ||
  report "after the beep" "sound threads still run: $(grep '^SDL' /proc/"$wpid"/task/*/comm | tr '\n' ' ')"
# A tone of a tenth of a second is 4800 samples; a sine passes through zero now and then.
s=$(sounding)
if [ "$s" -lt 3800 ] || [ "$s" -gt 4800 ]; then
  report "one beep" "$s samples of sound in the device's file, not one tenth of a second"
else
  report "one beep" "" "$s samples of sound, then silence; the sound system shut down"
fi

# A second beep brings the sound system up again (and the driver writes a new file).
rm -f "$sound"
xdotool key a
within 2 some_sound_thread
sleep 1
within 4 no_sound_threads
s=$(sounding)
if [ "$s" -lt 3800 ] || [ "$s" -gt 4800 ]; then
  report "a second beep, later" "$s samples of sound"
else
  report "a second beep, later" ""
fi
alive "$wpid" || report "the program" "ended: $(cat "$work/window.out")"
kill "$wpid"
wait "$wpid" 2>/dev/null

# The back-end a Linux desktop without a sound server gets: ALSA, whose device watcher wakes
# ten times a second for as long as the sound system is up. No sound card is needed to see it.
watcher() { grep -c '^SDLHotplugALSA' /proc/"$wpid"/task/*/comm 2>/dev/null | awk -F: '{n += $NF} END {print n + 0}'; }
watching() { [ "$(watcher)" != 0 ]; }
not_watching() { [ "$(watcher)" = 0 ]; }
SDL_AUDIODRIVER=alsa start_window --scale 1
sleep 1
[ "$(watcher)" = 0 ] || report "ALSA, waiting for a key before any beep" "its device watcher runs"
xdotool key a
if ! within 2 watching; then
  # This SDL has no ALSA back-end (or it starts no watcher): nothing polls, nothing to check.
  echo "skipped: ALSA's device watcher never ran, so its shutting down was not checked"
else
  sleep 1
  within 4 not_watching || report "ALSA, after the beep" "its device watcher still runs"
  [ "$fail" = 0 ] && echo "ALSA: the device watcher ran only around the beep"
fi
exit $fail
