#!/usr/bin/env bash
# Runs scripts/bootstrap as a fresh machine meets it, with stand-ins for dpkg-query, apt-get, sudo and id on a PATH
# that holds nothing else of the package tools, so no real package manager is touched: the install command lines it
# builds, as root and as another user, that they run with no terminal to ask on, that apt-get's output goes to the log
# in the build folder while one line a step is shown, that a failing apt-get fails the bootstrap with the end of that
# log, that a user with neither root nor a usable sudo is told what to do, and that nothing is run when everything
# is installed.
#   bootstrap_test.sh PATH/TO/bootstrap
set -uo pipefail
bootstrap=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
sudo_bin=$work/sudo-bin
tools=$work/tools
mkdir -p "$bin" "$sudo_bin" "$tools"
# Only what the bootstrap and the stand-ins need, so "no sudo" means none, whatever this machine has.
for tool in bash env dirname grep mkdir tail sed readlink cat; do
  ln -s "$(command -v "$tool")" "$tools/$tool"
done

# Every stand-in but dpkg-query appends one line to $STANDIN_LOG: what it was called with, then its stdin.
cat >"$bin/dpkg-query" <<'STANDIN'
#!/usr/bin/env bash
echo "${@: -1}" >>"$STANDIN_QUERIED"
[ "$STANDIN_INSTALLED" = yes ] && printf 'install ok installed'
exit 0
STANDIN
cat >"$bin/id" <<'STANDIN'
#!/usr/bin/env bash
[ "$*" = -u ] && { echo "$STANDIN_UID"; exit 0; }
[ "$*" = -un ] && { echo standin-user; exit 0; }
exit 1
STANDIN
# STANDIN_SUDO: "free" lets the user in without a password; "password" wants one, which it reads from the terminal.
cat >"$sudo_bin/sudo" <<'STANDIN'
#!/usr/bin/env bash
echo "sudo $*|stdin=$(readlink /proc/$$/fd/0)" >>"$STANDIN_LOG"
case "$1" in
  -n) [ "$STANDIN_SUDO" = free ] || { echo "sudo: a password is required" >&2; exit 1; } ;;
  -v) { : </dev/tty; } 2>/dev/null ;;
  -E) shift; exec "$@" ;;
esac
STANDIN
cat >"$bin/apt-get" <<'STANDIN'
#!/usr/bin/env bash
echo "apt-get $*|DEBIAN_FRONTEND=${DEBIAN_FRONTEND-}|stdin=$(readlink /proc/$$/fd/0)" >>"$STANDIN_LOG"
echo "Setting up standin-$1 ..."
if [ "$1" = "$STANDIN_FAIL" ]; then
  echo "E: Unable to locate package no-such-package" >&2
  exit 100
fi
STANDIN
chmod +x "$bin"/* "$sudo_bin"/*

# shellcheck source=cases.sh
source "$(dirname "$0")/cases.sh"

# run CASE UID INSTALLED FAIL SUDO [TERMINAL]: runs the bootstrap with its stdin a pipe, no DEBIAN_FRONTEND of its
# own, its build folder in $work/build and, unless TERMINAL is "terminal", no terminal at all. SUDO is "free",
# "password" or "none" (not installed).
run() {
  start_case "$1"
  rm -rf "$work/build"
  : >"$work/log"
  : >"$work/queried"
  local path=$bin:$tools
  [ "$5" = none ] || path=$bin:$sudo_bin:$tools
  local command=(env -u DEBIAN_FRONTEND PATH="$path" PLINKIT_BUILD_DIR="$work/build" STANDIN_LOG="$work/log"
    STANDIN_QUERIED="$work/queried" STANDIN_UID="$2" STANDIN_INSTALLED="$3" STANDIN_FAIL="$4" STANDIN_SUDO="$5"
    bash "$bootstrap")
  if [ "${6:-}" = terminal ]; then
    # A terminal of its own: script runs the command on a new pseudo-terminal, in a session of its own.
    : | script -qec "${command[*]@Q} >$work/out 2>$work/err </dev/null" /dev/null >/dev/null 2>&1
  else
    : | setsid -w "${command[@]}" >"$work/out" 2>"$work/err"
  fi
  status=$?
  count=$(grep -c . "$work/queried")
}

# The install line names every package the bootstrap asked dpkg-query about, in the same order.
install_args() {
  echo "install -y -q --no-install-recommends -o Dpkg::Options::=--force-confdef" \
    "-o Dpkg::Options::=--force-confold $(paste -sd' ' "$work/queried")"
}
quiet="DEBIAN_FRONTEND=noninteractive|stdin=/dev/null"

# check_log LINE...: the commands the stand-ins saw, exactly.
check_log() {
  if [ $# -eq 0 ]; then : >"$work/expected"; else printf '%s\n' "$@" >"$work/expected"; fi
  diff -u "$work/expected" "$work/log" >"$work/diff" || fail "the commands run differ from those expected:
$(cat "$work/diff")"
}
# check_output FILE LINE...: FILE holds exactly these lines, each a grep pattern.
check_output() {
  local file=$1
  shift
  local lines
  lines=$(grep -c '' "$work/$file")
  [ "$lines" -eq $# ] || fail "$file has $lines lines, not $#: $(cat "$work/$file")"
  local i=1
  for pattern in "$@"; do
    sed -n "${i}p" "$work/$file" | grep -q -- "$pattern" || fail "$file line $i is not '$pattern': $(cat "$work/$file")"
    i=$((i + 1))
  done
}
# The bootstrap's own lines of a successful install: one for the log, one a step with its time.
check_install_said() {
  check_output out "^bootstrap: $count Debian packages to install; apt-get writes to $work/build/bootstrap.log$" \
    "^bootstrap: updating the package lists \.\.\. done in [0-9]* s$" \
    "^bootstrap: installing $count packages \.\.\. done in [0-9]* s$"
  grep -q "^Setting up standin-install" "$work/build/bootstrap.log" || fail "apt-get's output is not in the log"
}
# What a user who cannot install is told: why, what to do, and the packages, with nothing left to try.
check_told_what_to_do() {
  [ "$status" -eq 1 ] || fail "exit status $status"
  grep -q "needs root: $1\.$" "$work/err" || fail "it does not say why: $(cat "$work/err")"
  grep -q -F "$2" "$work/err" || fail "it does not say what to do: $(cat "$work/err")"
  grep -q -F "usermod -aG sudo standin-user, then log in again" "$work/err" ||
    fail "it does not say how to let the user in: $(cat "$work/err")"
  grep -q "^The packages: $(paste -sd' ' "$work/queried")$" "$work/err" || fail "it does not list the packages"
  grep -q apt "$work/out" && fail "it blames apt: $(cat "$work/out")"
}

run "as root" 0 no none none
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/err")"
[ "$count" -gt 20 ] || fail "only $count packages were looked up"
check_log "apt-get update -q|$quiet" "apt-get $(install_args)|$quiet"
check_install_said
[ -s "$work/err" ] && fail "it wrote errors: $(cat "$work/err")"
finish

run "as another user, sudo without a password" 1000 no none free
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/err")"
check_log "sudo -n true|stdin=/dev/null" \
  "sudo -E apt-get update -q|stdin=/dev/null" "apt-get update -q|$quiet" \
  "sudo -E apt-get $(install_args)|stdin=/dev/null" "apt-get $(install_args)|$quiet"
check_install_said
finish

run "as another user, sudo asks on the terminal" 1000 no none password terminal
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/err")"
check_log "sudo -n true|stdin=/dev/null" "sudo -v|stdin=/dev/null" \
  "sudo -E apt-get update -q|stdin=/dev/null" "apt-get update -q|$quiet" \
  "sudo -E apt-get $(install_args)|stdin=/dev/null" "apt-get $(install_args)|$quiet"
grep -q "^bootstrap: installing $count Debian packages needs root; sudo asks for your password$" "$work/out" ||
  fail "it does not say why sudo asks: $(cat "$work/out")"
finish

run "as another user without sudo" 1000 no none none
check_told_what_to_do "this user is not root and sudo is not installed" \
  "Run scripts/bootstrap as root, or install sudo (as root: apt-get install sudo) and give standin-user the right"
check_log
finish

run "as another user, sudo wants a password and there is no terminal" 1000 no none password
check_told_what_to_do "sudo wants a password, and there is no terminal to ask for it on" \
  "Run scripts/bootstrap from a terminal, where sudo can ask, or as root; if sudo does not let standin-user in, give"
check_log "sudo -n true|stdin=/dev/null"
finish

for step in update install; do
  run "apt-get $step fails" 0 no "$step" none
  [ "$status" -ne 0 ] || fail "the bootstrap succeeded"
  what="updating the package lists"
  [ "$step" = install ] && what="installing $count packages"
  grep -q "^bootstrap: $what \.\.\. failed$" "$work/out" || fail "the step's line does not say it failed"
  grep -q "^bootstrap: 'apt-get $step' failed; the end of $work/build/bootstrap.log:$" "$work/err" ||
    fail "the bootstrap does not say what failed and where its log is: $(cat "$work/err")"
  grep -q "^  E: Unable to locate package no-such-package$" "$work/err" || fail "the end of the log is not shown"
  grep -q "^bootstrap: install the packages by hand: $(paste -sd' ' "$work/queried")$" "$work/err" ||
    fail "the packages are not listed"
  if [ "$step" = update ]; then
    check_log "apt-get update -q|$quiet"
  fi
  finish
done

run "everything installed" 1000 yes none free
[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$work/out" ] && fail "it printed: $(cat "$work/out")"
check_log
[ -e "$work/build" ] && fail "it made the build folder"
finish

report
