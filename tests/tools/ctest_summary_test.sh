#!/usr/bin/env bash
# tools/ctest_summary.sh on the report of a real ctest run: a small project
# of GoogleTest cases registered as this project registers its own (a pass, a
# failure, skips with and without a reason), a CMake script that skips as the
# dist tests do, a skip as a Windows program prints it under Wine, and a test
# whose program is missing. What it reads agrees
# with ctest's own count, every skip comes with the reason the test gave, and
# the sum ends the output.
# Usage: ctest_summary_test.sh <tools/ctest_summary.sh> <cmake> <ctest> <generator> <make program> <c++ compiler>
set -euo pipefail
script=$1 cmake=$2 ctest=$3 generator=$4 make_program=$5 cxx=$6
source "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/src"
cat >"$work/src/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.24)
project(summary_fixture CXX)
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(cases cases.cpp)
target_link_libraries(cases GTest::gtest_main)
gtest_discover_tests(cases DISCOVERY_MODE PRE_TEST)
add_test(NAME script_skip COMMAND ${CMAKE_COMMAND} -P ${CMAKE_CURRENT_SOURCE_DIR}/skip.cmake)
set_tests_properties(script_skip PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")
add_test(NAME missing_program COMMAND ${CMAKE_CURRENT_BINARY_DIR}/no-such-program)
# A Windows program's skip under Wine, whose lines end with CR LF (ctest
# gives them with LF alone).
add_test(NAME windows_skip COMMAND printf "x.cpp:5: Skipped\\r\\nno display for Wine\\r\\n[  SKIPPED ] W.Skips (0 ms)\\r\\n")
set_tests_properties(windows_skip PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
EOF
cat >"$work/src/cases.cpp" <<'EOF'
#include <cstdio>
#include <gtest/gtest.h>
TEST(Fixture, Passes) { EXPECT_EQ(1, 1); }
TEST(Fixture, Fails) { EXPECT_EQ(1, 2); }
TEST(Fixture, SkipsSayingWhy) {
    printf("some output first\n");
    GTEST_SKIP() << "needs <root> & \"unshare\"\n\tsee the README";
}
TEST(Fixture, SkipsSilently) { GTEST_SKIP(); }
EOF
printf 'message("SKIPPED: dist/ is absent; ./build.sh makes it")\n' >"$work/src/skip.cmake"

"$cmake" -S "$work/src" -B "$work/build" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make_program" \
    -DCMAKE_CXX_COMPILER="$cxx" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
"$cmake" --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
# As test.sh runs it: in parallel, a report of its own.
LC_ALL=C "$ctest" --test-dir "$work/build" -j4 --test-output-truncation middle \
    --output-junit "$work/report.xml" >"$work/ctest.log" 2>&1 || true

lines=$("$script" read build/fixture "$work/report.xml")
tab=$'\t'
check_equal read "the tests read" "$(sort <<<"$lines")" "$(
    sort <<EOF
failed${tab}build/fixture${tab}Fixture.Fails${tab}
failed${tab}build/fixture${tab}missing_program${tab}
passed${tab}build/fixture${tab}Fixture.Passes${tab}
skipped${tab}build/fixture${tab}Fixture.SkipsSayingWhy${tab}needs <root> & "unshare" see the README
skipped${tab}build/fixture${tab}Fixture.SkipsSilently${tab}no reason given ($work/src/cases.cpp:9)
skipped${tab}build/fixture${tab}script_skip${tab}dist/ is absent; ./build.sh makes it
skipped${tab}build/fixture${tab}windows_skip${tab}no display for Wine
EOF
)"

# ctest's own line counts a skip as a pass, and a test it could not start as
# a failure.
ctest_line=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$work/ctest.log")
ctest_failed=$(sed -E 's/.* ([0-9]+) tests failed out of.*/\1/' <<<"$ctest_line")
ctest_total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$ctest_line")
check_equal ctest "failed, as ctest counts them" "$(grep -c ^failed <<<"$lines")" "$ctest_failed"
check_equal ctest "all tests, as ctest counts them" "$(wc -l <<<"$lines")" "$ctest_total"

# The sum of two runs and a part of a run skipped as a whole.
summary=$({
    echo "$lines"
    "$script" read build/other "$work/report.xml"
    "$script" skip build/win32 "the 32-bit Windows test programs" $'no 32-bit code runs here\n(no emulator)'
} | "$script" total)
check_equal total "the last line" "$(tail -n 1 <<<"$summary")" "all: 2 passed, 4 failed, 9 skipped"
check_contains total "the skipped list" "$summary" \
    "^  build/other: Fixture.SkipsSayingWhy: needs <root> & \"unshare\" see the README$"
check_contains total "the skipped list" "$summary" \
    "^  build/win32: the 32-bit Windows test programs: no 32-bit code runs here \(no emulator\)$"
check_lacks total "the skipped list" "$summary" "Fixture.Passes|Fixture.Fails|missing_program"
check_equal total "nothing run" "$("$script" total </dev/null)" "all: 0 passed, 0 failed, 0 skipped"

# A report that is not there, or holds fewer tests than it names, is an error.
check_lacks missing "lines for a missing report" "$("$script" read build/fixture "$work/none.xml" 2>/dev/null || true)" .
"$script" read build/fixture "$work/none.xml" >/dev/null 2>&1 && fail missing "a missing report was read"
sed 's/tests="7"/tests="8"/' "$work/report.xml" >"$work/short.xml"
"$script" read build/fixture "$work/short.xml" >/dev/null 2>&1 && fail short "a report missing a test was read"
finish
