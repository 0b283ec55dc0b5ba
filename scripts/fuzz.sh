#!/usr/bin/env bash
# Builds the libFuzzer targets (every fuzz/<name>_fuzz.cpp) with clang++ in
# build/fuzz and runs each one for the given number of seconds:
#   scripts/fuzz.sh [seconds]      default 30
# A finding stops the script with the fuzzer's exit code; the input that
# triggered it is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
jobs="${BUSGAME_JOBS:-$(nproc 2>/dev/null || echo 2)}"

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

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUSGAME_FUZZ=ON -DBUSGAME_BUILD_TESTS=OFF -DBUSGAME_BUILD_BENCH=OFF > build-fuzz.configure.log 2>&1 \
  || { cat build-fuzz.configure.log; exit 1; }
rm -f build-fuzz.configure.log
cmake --build build/fuzz -j "$jobs" --target "${targets[@]}"

mkdir -p build/fuzz/artifacts
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  echo "== fuzz: $target for $seconds s"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$target-" \
    "$corpus" "${seeds[@]}"
done
