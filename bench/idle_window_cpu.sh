#!/usr/bin/env bash
# What the example application's plain window (it only clears, every frame) costs while idle, against a peer
# that does the same with nothing but SDL2 and GL (bench_idle_window_peer): the CPU time of each program (all
# its threads, llvmpipe's included) and of its X server, in percent of one core, over a measured interval.
# Every run starts its own Xvfb and program in a scratch folder and stops them by their process ids; the two
# sides alternate (A B A B ...) and the medians and their ratio are printed.
#
#   bash bench/idle_window_cpu.sh [BUILD_FOLDER] [SECONDS] [PAIRS]      (defaults: build 10 3)
#
# PROGRAM=path measures another build of the program (a before/after figure) with BUILD_FOLDER's shaders.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
pairs=${3:-3}
program="${PROGRAM:-$build/pulpstrike}"
peer="$build/bench_idle_window_peer"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "idle_window_cpu: needs $tool (scripts/setup)" >&2; exit 1; }
done
for binary in "$program" "$peer"; do
  [ -x "$binary" ] || { echo "idle_window_cpu: no program at $binary (build it first)" >&2; exit 1; }
done

ticks=$(getconf CLK_TCK)
scratch=$(mktemp -d)
server=""
client=""
cleanup() {
  if [ -n "$client" ]; then kill "$client" 2>/dev/null || true; wait "$client" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# utime + stime of a process, in clock ticks (fields 14 and 15 of /proc/PID/stat, after the command name).
cpu_ticks() {
  local rest
  rest=$(sed 's/^.*) //' "/proc/$1/stat")
  set -- $rest
  echo $(( ${12} + ${13} ))
}

# Waits up to 30 s for a command to succeed.
wait_for() {
  local end=$(( $(date +%s) + 30 ))
  until "$@"; do
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# measure NAME BINARY WINDOW_NAME [ARGUMENTS...]: prints "PROGRAM_PERCENT SERVER_PERCENT".
measure() {
  local work="$scratch/$1" title="$3" display start end p0 p1 s0 s1
  rm -rf "$work"; mkdir -p "$work"
  ln -s "$build/shaders" "$work/shaders"

  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  server=$!
  wait_for test -s "$work/display" || { echo "idle_window_cpu: Xvfb did not start" >&2; exit 1; }
  display=":$(head -n1 "$work/display")"

  (cd "$work" && exec env DISPLAY="$display" HOME="$work" XDG_DATA_HOME= "$2" "${@:4}" >"$work/output.txt" 2>&1) &
  client=$!
  window_shown() { [ -n "$(DISPLAY=$display xdotool search --name "^$title\$" 2>/dev/null)" ]; }
  wait_for window_shown || { echo "idle_window_cpu: $1 showed no window" >&2; exit 1; }
  # Start-up (shader compiles, the first frames) is not idle time: measuring starts a second later.
  sleep 1

  start=$(date +%s%N); p0=$(cpu_ticks "$client"); s0=$(cpu_ticks "$server")
  sleep "$seconds"
  end=$(date +%s%N); p1=$(cpu_ticks "$client"); s1=$(cpu_ticks "$server")
  awk -v p=$(( p1 - p0 )) -v s=$(( s1 - s0 )) -v t="$ticks" -v ns=$(( end - start )) \
      'BEGIN { wall = ns / 1e9; printf "%.2f %.2f\n", 100 * p / t / wall, 100 * s / t / wall }'

  # SIGTERM reaches both programs as SDL's quit event: they shut down normally.
  kill -TERM "$client"; wait "$client" 2>/dev/null || true; client=""
  kill "$server"; wait "$server" 2>/dev/null || true; server=""
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$scratch/project.values"; : >"$scratch/peer.values"
for pair in $(seq 1 "$pairs"); do
  measure project "$program" Pulpstrike -example >"$scratch/result"; read -r pp ps <"$scratch/result"
  measure peer "$peer" "idle window peer" >"$scratch/result"; read -r qp qs <"$scratch/result"
  echo "pair $pair: project $pp% (X server $ps%), peer $qp% (X server $qs%) of one core over ${seconds} s"
  echo "$pp" >>"$scratch/project.values"; echo "$qp" >>"$scratch/peer.values"
done
project_median=$(median <"$scratch/project.values")
peer_median=$(median <"$scratch/peer.values")
awk -v a="$project_median" -v b="$peer_median" \
    'BEGIN { printf "median: project %.2f%%, peer %.2f%% of one core, ratio %.2f\n", a, b, (b > 0 ? a / b : 0) }'
