#!/bin/bash
# Installs what is missing, builds both builds and runs every test: the native tests
# with ctest, the same tests again under AddressSanitizer and UBSan, then the GUI tests
# under Wine on a private Xvfb display.
# Exits non-zero when any step fails.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
cd "$root"

failed_steps=()
step() {
    local name=$1
    shift
    echo "== $name"
    if ! "$@"; then
        echo "== $name FAILED"
        failed_steps+=("$name")
        return 1
    fi
}

"$here/setup.sh" || { echo "== set-up FAILED"; exit 1; }

native_log=$(mktemp)
asan_log=$(mktemp)
gui_log=$(mktemp)
trap 'rm -f "$native_log" "$asan_log" "$gui_log"' EXIT

if step "native configure" cmake --preset native && step "native build" cmake --build --preset native; then
    step "native tests" bash -c 'set -o pipefail; ctest --test-dir build/native --output-on-failure -j "$(nproc)" | tee "$0"' "$native_log"
fi

# The same native tests once more under AddressSanitizer and UBSan: any report fails the run.
if step "sanitizer configure" cmake --preset native-asan && step "sanitizer build" cmake --build --preset native-asan; then
    step "sanitizer tests" bash -c 'set -o pipefail; ctest --preset native-asan -j "$(nproc)" | tee "$0"' "$asan_log"
fi

if step "windows configure" cmake --preset windows && step "windows build" cmake --build --preset windows; then
    # Shots of the windows land in build/windows/screenshots.
    step "GUI tests" bash -c 'set -o pipefail; "$1/wine-run.sh" 900 build/windows/morivo_gui_tests.exe | tr -d "\r" | tee "$0"' \
        "$gui_log" "$here"
fi

# One closing line over both runs.
native_total=$(sed -nE 's/.* tests failed out of ([0-9]+).*/\1/p' "$native_log" | tail -n 1)
native_failed=$(sed -nE 's/.* ([0-9]+) tests failed out of .*/\1/p' "$native_log" | tail -n 1)
asan_total=$(sed -nE 's/.* tests failed out of ([0-9]+).*/\1/p' "$asan_log" | tail -n 1)
asan_failed=$(sed -nE 's/.* ([0-9]+) tests failed out of .*/\1/p' "$asan_log" | tail -n 1)
gui_passed=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$gui_log" | tail -n 1)
gui_failed=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$gui_log" | tail -n 1)
passed=$(( ${native_total:-0} - ${native_failed:-0} + ${asan_total:-0} - ${asan_failed:-0} + ${gui_passed:-0} ))
failed=$(( ${native_failed:-0} + ${asan_failed:-0} + ${gui_failed:-0} ))
if [ ${#failed_steps[@]} -gt 0 ]; then
    echo "failed steps: ${failed_steps[*]}"
    [ "$failed" -gt 0 ] || failed=1
fi
echo "tests: $passed passed, $failed failed"
[ ${#failed_steps[@]} -eq 0 ]
