#!/usr/bin/env bash
# Prints how many tests the last CTest run in the given build folder ran, counting each test of a
# program run in shares (PELLDRIN_TEST_SHARES) once, so that runs with and without shares compare.
set -euo pipefail
awk '/^[0-9]+\/[0-9]+ Test: / { shared = ($3 ~ /\.share[0-9]+$/); if (!shared) cases++ }
     shared && /^\[==========\] [0-9]+ tests? from .* ran\./ { tests += $2 }
     END { printf "%d tests ran: %d in shares of the layers\x27 test programs, %d other cases\n", tests + cases, tests, cases }' \
  "$1/Testing/Temporary/LastTest.log"
