#!/usr/bin/env bash
# Runs scripts/bootstrap as a fresh machine meets it, with stand-ins for dpkg-query, apt-get, sudo and id on PATH, so
# no real package manager is touched: the install command lines it builds, as root and as another user, that they
# run with no terminal to ask on, that a failing apt-get fails the bootstrap with its message, and that nothing is
# run when everything is installed.
#   bootstrap_test.sh PATH/TO/bootstrap
set -uo pipefail
bootstrap=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir -p "$bin"

# Every stand-in appends one line to $STANDIN_LOG: what it was called with, then its stdin.
cat >"$bin/dpkg-query" <<'STANDIN'
#!/usr/bin/env bash
echo "${@: -1}" >>"$STANDIN_QUERIED"
[ "$STANDIN_INSTALLED" = yes ] && printf 'install ok installed'
exit 0
STANDIN
cat >"$bin/id" <<'STANDIN'
#!/usr/bin/env bash
[ "$*" = -u ] && { echo "$STANDIN_UID"; exit 0; }
exit 1
STANDIN
cat >"$bin/sudo" <<'STANDIN'
#!/usr/bin/env bash
echo "sudo $*|stdin=$(readlink /proc/$$/fd/0)" >>"$STANDIN_LOG"
[ "$1" = -E ] && shift
exec "$@"
STANDIN
cat >"$bin/apt-get" <<'STANDIN'
#!/usr/bin/env bash
echo "apt-get $*|DEBIAN_FRONTEND=${DEBIAN_FRONTEND-}|stdin=$(readlink /proc/$$/fd/0)" >>"$STANDIN_LOG"
if [ "$1" = "$STANDIN_FAIL" ]; then
  echo "E: Unable to locate package no-such-package" >&2
  exit 100
fi
STANDIN
chmod +x "$bin"/*

passed=0
failed=0
fail() {
  echo "FAILED: $case: $*"
  ok=0
}
finish() {
  if [ "$ok" -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}

# run CASE UID INSTALLED FAIL: runs the bootstrap with its stdin a pipe and no DEBIAN_FRONTEND of its own.
run() {
  case=$1
  ok=1
  : >"$work/log"
  : >"$work/queried"
  : | env -u DEBIAN_FRONTEND PATH="$bin:$PATH" STANDIN_LOG="$work/log" STANDIN_QUERIED="$work/queried" \
    STANDIN_UID="$2" STANDIN_INSTALLED="$3" STANDIN_FAIL="$4" \
    bash "$bootstrap" >"$work/out" 2>"$work/err"
  status=$?
}

# The install line names every package the bootstrap asked dpkg-query about, in the same order.
install_args() {
  echo "install -y -qq --no-install-recommends -o Dpkg::Options::=--force-confdef" \
    "-o Dpkg::Options::=--force-confold $(paste -sd' ' "$work/queried")"
}
quiet="DEBIAN_FRONTEND=noninteractive|stdin=/dev/null"

# check_log LINE...: the commands the stand-ins saw, exactly.
check_log() {
  if [ $# -eq 0 ]; then : >"$work/expected"; else printf '%s\n' "$@" >"$work/expected"; fi
  diff -u "$work/expected" "$work/log" >"$work/diff" || fail "the commands run differ from those expected:
$(cat "$work/diff")"
}

run "as root" 0 no none
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/err")"
[ "$(wc -l <"$work/queried")" -gt 20 ] || fail "only $(wc -l <"$work/queried") packages were looked up"
check_log "apt-get update -qq|$quiet" "apt-get $(install_args)|$quiet"
finish

run "as another user" 1000 no none
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/err")"
check_log "sudo -E apt-get update -qq|stdin=/dev/null" "apt-get update -qq|$quiet" \
  "sudo -E apt-get $(install_args)|stdin=/dev/null" "apt-get $(install_args)|$quiet"
finish

for step in update install; do
  run "apt-get $step fails" 0 no "$step"
  [ "$status" -ne 0 ] || fail "the bootstrap succeeded"
  grep -q "E: Unable to locate package no-such-package" "$work/err" || fail "apt-get's message is not shown"
  grep -q "bootstrap: 'apt-get $step' failed" "$work/err" || fail "the bootstrap does not say what failed"
  if [ "$step" = update ]; then
    check_log "apt-get update -qq|$quiet"
  fi
  finish
done

run "everything installed" 1000 yes none
[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$work/out" ] && fail "it printed: $(cat "$work/out")"
check_log
finish

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
