#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: example_test.sh README.md work-dir t [launcher ...]
# The README's example session, the ```console block under
# <!-- example -->, is what t does: its commands, the lines after "$ ", run
# in one shell with this t first on PATH, must write exactly its other
# lines, standard error among them.
set -eu
readme=$1 work=$2 program=$3
shift 3
# shellcheck source-path=SCRIPTDIR source=need.sh
. "${0%/*}/need.sh"
# The emulator, for a t built for another processor.
[ $# -eq 0 ] || need "$1"
fail() { echo "$*"; exit 1; }
rm -rf "$work"
mkdir -p "$work/bin"
awk '/^<!-- example -->$/ { found = 1; next }
	found == 1 { if ($0 != "```console") exit 1; found = 2; next }
	found == 2 && $0 == "```" { exit }
	found == 2 { print }' "$readme" >"$work/session" || fail "$readme: no console block <!-- example -->"
grep -q '^\$ ' "$work/session" || fail "$readme: the example has no command"
sed -n 's/^\$ //p' "$work/session" >"$work/commands"
grep -v '^\$ ' "$work/session" >"$work/expected" || true
# shellcheck disable=SC2016 # for the wrapper's shell
printf '#!/bin/sh\nexec $T_LAUNCHER "$T_PROGRAM" "$@"\n' >"$work/bin/t"
chmod +x "$work/bin/t"
T_LAUNCHER="$*" T_PROGRAM=$program PATH="$work/bin:$PATH" sh "$work/commands" >"$work/actual" 2>&1 || true
diff -u --label "the README's example" --label "as t ran it" "$work/expected" "$work/actual" ||
	fail "the README's example is not what t does"
