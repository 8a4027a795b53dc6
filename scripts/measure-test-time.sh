#!/usr/bin/env bash
# Times the test command of a fresh clone on a chosen set of cores: the install, the build and the
# test run apart, then the ten slowest compile units and the ten slowest tests.
#   scripts/measure-test-time.sh [cores (default 0,1)] [folder for the clone (default a temporary one)]
set -euo pipefail
cores=${1:-0,1}
here=$(cd "$(dirname "$0")/.." && pwd)
clone=${2:-$(mktemp -d)/clone}
rm -rf "$clone"
git clone -q "$here" "$clone"
cd "$clone"
jobs=$(taskset -c "$cores" nproc)
echo "revision $(git rev-parse --short HEAD), cores $cores ($jobs), $(nproc --all) on the machine, load $(cut -d' ' -f1-3 /proc/loadavg)"

seconds() { date +%s.%N; }
span() { awk -v a="$1" -v b="$2" 'BEGIN { s = b - a; printf "%dm%04.1fs", s / 60, s % 60 }'; }

t0=$(seconds)
taskset -c "$cores" bash scripts/install-deps.sh
t1=$(seconds)
taskset -c "$cores" bash scripts/build.sh -DZELPA_BUILD_TESTS=ON -DZELPA_BUILD_BENCH=OFF >build.log 2>&1 \
  || { tail -50 build.log; exit 1; }
t2=$(seconds)
status=0
QT_QPA_PLATFORM=offscreen LC_ALL=C taskset -c "$cores" \
  ctest --test-dir build --output-on-failure --parallel "$jobs" >test.log 2>&1 || status=$?
t3=$(seconds)

echo "install $(span "$t0" "$t1"), build $(span "$t1" "$t2") ($(grep -c . build/.ninja_log) steps), tests $(span "$t2" "$t3"), in all $(span "$t0" "$t3")"
grep -E '^[0-9]+% tests passed' test.log || true
echo "ten slowest compile units (seconds):"
# `head` closes the pipe early: with pipefail that is not a failure of the run.
awk 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' build/.ninja_log | sort -rn | head -10 || true
echo "ten slowest tests (seconds):"
sort -k3 -rn build/Testing/Temporary/CTestCostData.txt 2>/dev/null | awk 'NF == 3 { printf "%8.1f  %s\n", $3, $1 }' | head -10 || true
[ "$status" -eq 0 ] || tail -40 test.log
exit "$status"
