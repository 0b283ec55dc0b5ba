#!/usr/bin/env bash
# Builds the libFuzzer targets (every fuzz/<name>_fuzz.cpp) with clang++ in
# build/fuzz and runs each one for the given number of seconds, as many at a
# time as the machine has cores:
#   scripts/fuzz.sh [seconds]      default 30
# The run takes about ceil(targets / cores) x seconds; BUSGAME_JOBS sets the
# number of targets run at once (default: nproc), BUSGAME_FUZZ_BUILD_DIR the
# build folder (default: build/fuzz). A finding fails the run: the target's log
# is shown and the input that triggered it is kept in <build folder>/artifacts/.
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

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}; inputs in $build/artifacts/"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no finding"
