#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
#   build/release - the product's compiler and flags; all tests and the benchmarks' build
#   build/asan    - clang with AddressSanitizer and UndefinedBehaviorSanitizer, plus the fuzzers
#   build/tsan    - clang with ThreadSanitizer
# Tests that need a window run on a virtual display started here.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs="$(nproc)"

configure_and_build() {
    local dir="$1"; shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j"$jobs"
}

configure_and_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTAL_BUILD_TESTS=ON -DKESTAL_BUILD_BENCHMARKS=ON
configure_and_build build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKESTAL_SANITIZE=address,undefined -DKESTAL_FUZZ=ON -DKESTAL_BUILD_TESTS=ON -DKESTAL_BUILD_BENCHMARKS=OFF
configure_and_build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKESTAL_SANITIZE=thread -DKESTAL_BUILD_TESTS=ON -DKESTAL_BUILD_BENCHMARKS=OFF

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/support/tsan.supp"

run_ctest() {
    ctest --test-dir "$1" --output-on-failure --no-tests=error -j"$jobs" --timeout 900
}

# A display without OpenGL (GLX): the editor then draws with JUCE's own painting. Mesa's software
# renderer, which would stand in for a graphics driver here, starts on the editor's main thread
# and draws with the main thread waiting for it, which on a busy machine stalls the starts and
# downloads that the tests wait for. The test of the window's drawing makes displays of its own,
# one with OpenGL.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -extension GLX" bash -c "
    set -e
    $(declare -f run_ctest)
    jobs=$jobs
    run_ctest build/release
    run_ctest build/asan
    run_ctest build/tsan
"
echo "All tests passed."
