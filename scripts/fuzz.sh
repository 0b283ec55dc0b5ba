#!/usr/bin/env bash
# Builds the libFuzzer targets (every fuzz/<name>_fuzz.cpp) with clang++ in
# build/fuzz and runs each one for the given number of seconds, as many at a
# time as the machine has cores:
#   scripts/fuzz.sh [seconds]      default 30
# The run takes about ceil(targets / cores) x seconds; BUSGAME_JOBS sets the
# number of targets run at once (default: nproc), BUSGAME_FUZZ_BUILD_DIR the
# build folder (default: build/fuzz). A finding fails the run: the target's log
# is shown and the input that triggered it is kept in <build folder>/artifacts/.
#
# Then the chaos player (busgame --autoplay=chaos, built with the asan preset so
# that a sanitizer report is a finding too) plays BUSGAME_CHAOS_SEEDS seeds
# (default 20) from each screen a run can start at, BUSGAME_CHAOS_TIME game
# seconds each (default 900), BUSGAME_JOBS at a time. Each fault is listed with
# its seed, screen and the replay file that plays it again; BUSGAME_CHAOS_SEEDS=0
# leaves the chaos player out.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
jobs="${BUSGAME_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -ge 1 ] 2>/dev/null || jobs=1
build="${BUSGAME_FUZZ_BUILD_DIR:-build/fuzz}"

bash scripts/setup.sh

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
install_packages() {
  echo "fuzz: installing $*"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$@"
}
command -v clang++ > /dev/null || install_packages clang
# The libFuzzer runtime ships apart from clang itself on Debian.
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  > "$probe_dir/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe_dir/probe.cpp" -o "$probe_dir/probe" 2> /dev/null; then
  major=$(clang++ -dumpversion | cut -d. -f1)
  install_packages "libclang-rt-$major-dev"
fi

targets=()
for source in fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no fuzz/*_fuzz.cpp"; exit 0; }

mkdir -p "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUSGAME_FUZZ=ON -DBUSGAME_BUILD_TESTS=OFF -DBUSGAME_BUILD_BENCH=OFF > "$build/configure.log" 2>&1 \
  || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

mkdir -p "$build/artifacts" "$build/logs"
rounds=$(( (${#targets[@]} + jobs - 1) / jobs ))
echo "== fuzz: ${#targets[@]} targets for $seconds s each, $jobs at a time (about $(( rounds * seconds )) s)"

fuzz_one() {
  local target=$1
  local corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  local seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$corpus" "${seeds[@]}" > "$build/logs/$target.log" 2>&1
}

declare -A running=()  # pid -> target
failed=()
finish_one() {
  local pid=$1 status=0
  wait "$pid" || status=$?
  local target=${running[$pid]}
  unset "running[$pid]"
  local runs
  runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" \
    | grep -o '[0-9]*$' || echo "?")
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $target: no finding in $runs runs"
  else
    echo "fuzz: $target: FINDING (exit $status); its log:"
    tail -n 60 "$build/logs/$target.log"
    failed+=("$target")
  fi
}

for target in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$jobs" ]; do
    # Whichever target ends first frees its core.
    for pid in "${!running[@]}"; do
      if ! kill -0 "$pid" 2> /dev/null; then finish_one "$pid"; break; fi
    done
    [ ${#running[@]} -ge "$jobs" ] && sleep 1
  done
  fuzz_one "$target" &
  running[$!]=$target
done
for pid in "${!running[@]}"; do finish_one "$pid"; done

chaos_seeds="${BUSGAME_CHAOS_SEEDS:-20}"
chaos_time="${BUSGAME_CHAOS_TIME:-900}"
chaos_found=0
if [ "$chaos_seeds" -gt 0 ]; then
  cmake --preset asan > /dev/null
  cmake --build --preset asan -j "$jobs" --target busgame
  chaos="$build/chaos"
  rm -rf "$chaos"
  mkdir -p "$chaos"
  scenes=("" "GamePlayBus" "GamePlayBusMode2" "MOde3" "MOde_Raxo" "SampleScene terrain" "main menu")
  echo "== chaos: $chaos_seeds seeds from each of ${#scenes[@]} screens, $chaos_time s of game time each"
  chaos_one() {
    local scene=$1 seed=$2
    local dir="$chaos/${scene// /_}${scene:+-}$seed"
    mkdir -p "$dir"
    local args=(--headless --autoplay=chaos --seed "$seed" --max-time "$chaos_time" --quiet
      --prefs "$dir/prefs.json")
    [ -n "$scene" ] && args+=(--scene "$scene")
    if (cd "$dir" && "$OLDPWD/build/asan/app/busgame" "${args[@]}" > out.txt 2> err.txt); then
      echo "ok ${scene:-first scene} seed $seed"
    else
      echo "FAULT ${scene:-first scene} seed $seed: $(grep -m1 -A1 'found a fault' "$dir/err.txt" \
        | tail -n1 | sed 's/^ *//') ($dir)"
    fi
  }
  for scene in "${scenes[@]}"; do
    for seed in $(seq 1 "$chaos_seeds"); do
      while [ "$(jobs -r | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
      chaos_one "$scene" "$seed" >> "$chaos/results.txt" &
    done
  done
  wait
  sort "$chaos/results.txt"
  chaos_found=$(grep -c '^FAULT' "$chaos/results.txt" || true)
  echo "chaos: $chaos_found faulty runs of $(wc -l < "$chaos/results.txt"); each folder holds its replay"
fi

if [ ${#failed[@]} -gt 0 ] || [ "$chaos_found" -gt 0 ]; then
  [ ${#failed[@]} -gt 0 ] && echo "fuzz: findings in ${failed[*]}; inputs in $build/artifacts/"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no finding"
