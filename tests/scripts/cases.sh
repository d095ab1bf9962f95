# Sourced by the script tests: a case starts with start_case NAME, fails through fail WHY (it goes on, to say every
# fault it meets) and is counted by finish; the test's end is `report`, whose status is the verdict.
passed=0
failed=0
start_case() {
  case=$1
  ok=1
}
fail() {
  echo "FAILED: $case: $*"
  ok=0
}
finish() {
  if [ "$ok" -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}
report() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
