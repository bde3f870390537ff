#!/usr/bin/env bash
# Checks beyond the normal build and tests, for CI (about 10 minutes on two cores). One clang
# build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (float-cast-overflow
# included) and the libFuzzer targets serves all three:
#   1. every standard-library test (the calculations, the batch command, the schedules, the
#      report line tables; no Qt) and the replay of the fuzz corpus; any report fails the run;
#   2. a 100 MB line fed to shearconn-batch;
#   3. each libFuzzer target for FUZZ_SECONDS seconds (default 20);
#   4. the reading of a table on a second thread under ThreadSanitizer.
# Usage: tests/ci-extra.sh   (as root it installs clang if it is missing)
# Environment: FUZZ_SECONDS; BUILD_DIR (default: build-perf-fuzz beside the sources).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
fuzz_seconds=${FUZZ_SECONDS:-20}
jobs=$(nproc)

step() { printf '\n== %s\n' "$*"; }

packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    step "Installing ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=report_objects=1

# 1. The sanitizer build and every standard-library test under it.
step "Sanitizer build (clang: ASan, LSan, UBSan with float-cast-overflow; libFuzzer targets)"
build=${BUILD_DIR:-$root/build-perf-fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSHEARCONN_GUI=OFF -DSHEARCONN_SANITIZE=ON -DSHEARCONN_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow" >/dev/null
cmake --build "$build" -j"$jobs"
step "Tests under the sanitizers"
(cd "$build" && ctest --output-on-failure -j"$jobs")

# 2. A 100 MB line between two good ones: one BadInput answer, both good lines designed.
step "shearconn-batch with a 100 MB line"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
good='{"Text1": "2", "List1": 6, "List2": 1, "List3": 1, "List4": 0, "List6": 0}'
{
    echo "$good"
    printf '{"Text1": "'
    head -c 100000000 /dev/zero | tr '\0' '7' # never closed
    printf '\n'
    echo "$good"
} >"$work/huge.jsonl"
status=0
"$build/app/shearconn-batch" welded "$work/huge.jsonl" >"$work/out" 2>"$work/err" || status=$?
answers=$(wc -l <"$work/out")
largest=$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$work/out")
if [ "$status" -ne 1 ] || [ "$answers" -ne 3 ] ||
    [ "$(grep -c '"outcome":"Designed"' "$work/out")" -ne 2 ] ||
    ! sed -n 2p "$work/out" | grep -q '"outcome":"BadInput","line":2' ||
    [ "$largest" -gt 4096 ]; then
    echo "FAILED: status $status, $answers answers, longest answer $largest bytes" >&2
    cut -c1-300 "$work/out" >&2
    cat "$work/err" >&2
    exit 1
fi
echo "ok: status 1, three answers, the longest $largest bytes"

# 3. Short fuzz runs from the saved corpus; new inputs go to a scratch folder, never into the
# repository. A crash leaves its input in $build/crashes: add it to the corpus.
step "Fuzzing, ${fuzz_seconds} s per target"
fuzz=$build
mkdir -p "$fuzz/crashes"
for target in number batch_line schedule workbook; do
    mkdir -p "$work/$target"
    echo "-- fuzz_$target"
    "$fuzz/tests/fuzz/fuzz_$target" -max_total_time="$fuzz_seconds" -max_len=8192 -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$fuzz/crashes/$target-" \
        "$work/$target" "tests/fuzz/corpus/$target" 2>"$work/fuzz-$target.log" || {
        tail -60 "$work/fuzz-$target.log" >&2
        echo "FAILED: fuzz_$target found a problem; its input is in $fuzz/crashes" >&2
        exit 1
    }
    grep -E '^stat::number_of_executed_units|^Done' "$work/fuzz-$target.log" || true
done

# 4. The one place where two threads share a table's records.
step "Reading ahead under ThreadSanitizer"
clang++ -std=c++20 -g -O1 -fsanitize=thread -I"$root" "$root/tabular/read_ahead.cpp" \
    "$root/tabular/table.cpp" "$root/tests/read_ahead_test.cpp" -lgtest -lgtest_main -pthread \
    -o "$work/read_ahead_tsan"
TSAN_OPTIONS=halt_on_error=1 "$work/read_ahead_tsan" --gtest_brief=1

step "All extra checks passed"
