#!/usr/bin/env bash
# Runs every test program whole, each in one process: twice over, the programs in reverse order,
# and shuffled with two fixed seeds, so that no test relies on what another one left behind.
# The runs go side by side (each test makes its own temporary folders); a failing run prints its log.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${BUILD_DIR:-build}/bin
export QT_QPA_PLATFORM=offscreen LC_ALL=C
logs=$(mktemp -d)
mapfile -t programs < <(ls "$BIN"/*_tests)
runs=()
for program in "${programs[@]}"; do
    runs+=("$program --gtest_repeat=2" "$program --gtest_shuffle --gtest_random_seed=11"
           "$program --gtest_shuffle --gtest_random_seed=4242")
done
for ((i = ${#programs[@]} - 1; i >= 0; i--)); do runs+=("${programs[i]}"); done

failed=0
pids=()
for ((i = 0; i < ${#runs[@]}; i++)); do
    ( ${runs[i]} --gtest_brief=1 > "$logs/$i.log" 2>&1 ) &
    pids+=($!)
done
for ((i = 0; i < ${#runs[@]}; i++)); do
    if wait "${pids[i]}"; then
        echo "passed: ${runs[i]}"
    else
        echo "FAILED: ${runs[i]}"
        grep -E 'Failure|FAILED' "$logs/$i.log" | head -20
        failed=1
    fi
done
rm -rf "$logs"
exit $failed
