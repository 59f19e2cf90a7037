#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: need_test.sh man_test.sh t.1
# A test whose tool is missing, here with nothing on PATH, is skipped with
# status 77 and says why; when CI is true it fails instead.
script=$1 page=$2
sh=$(command -v sh)
fail=0
for ci in "" true; do
	out=$(env -i CI="$ci" PATH=/nonexistent "$sh" "$script" "$page")
	status=$?
	if [ -n "$ci" ]; then
		want=1 text="groff is not installed, and CI needs every test"
	else
		want=77 text="skipped: groff is not installed"
	fi
	if [ "$status" -ne "$want" ] || [ "$out" != "$text" ]; then
		echo "CI=$ci: status $status, not $want; said: $out"
		fail=1
	fi
done
exit $fail
