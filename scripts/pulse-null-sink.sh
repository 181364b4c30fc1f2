#!/usr/bin/env bash
# Starts or stops a headless PulseAudio server with a null sink that plays in
# real time (a silent keep-alive stream stops it from rendering ahead).
set -u
case "${1:-}" in
start)
  if pactl info >/dev/null 2>&1; then exit 0; fi
  if [ "$(id -u)" -eq 0 ]; then
    pulseaudio --system --daemonize=yes --disallow-exit --exit-idle-time=-1 --disallow-module-loading=no -n \
      --log-target=file:/tmp/pulse-ci.log --load="module-native-protocol-unix auth-anonymous=1" \
      --load="module-null-sink sink_name=nullsink rate=44100 channels=2" --load=module-always-sink || exit 1
  else
    pulseaudio --daemonize=yes --exit-idle-time=-1 -n --log-target=file:/tmp/pulse-ci.log \
      --load="module-native-protocol-unix" \
      --load="module-null-sink sink_name=nullsink rate=44100 channels=2" --load=module-always-sink || exit 1
  fi
  for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl info >/dev/null 2>&1 || exit 1
  setsid pacat --playback --latency-msec=20 --volume=0 /dev/zero </dev/null >/dev/null 2>&1 &
  echo $! >/tmp/pulse-keepalive.pid
  sleep 0.3
  pactl suspend-sink nullsink 1; pactl suspend-sink nullsink 0
  ;;
stop)
  [ -f /tmp/pulse-keepalive.pid ] && kill "$(cat /tmp/pulse-keepalive.pid)" 2>/dev/null
  rm -f /tmp/pulse-keepalive.pid
  if [ -f /run/pulse/pid ]; then kill "$(cat /run/pulse/pid)" 2>/dev/null; fi
  pulseaudio --kill 2>/dev/null
  for _ in $(seq 1 30); do pactl info >/dev/null 2>&1 || break; sleep 0.1; done
  ;;
*) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
