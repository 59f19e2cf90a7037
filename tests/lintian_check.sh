#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: lintian_check.sh DEB WORK-DIR
# Debian's own checker, at its strictest, has nothing to say of the package
# DEB, but that an override is unused where the override file says that
# this lintian does not need it: the file serves lintian releases that see
# t differently.  Run by the package test, and by CI with each Debian
# release's lintian.
set -eu
deb=$1 work=$2
fail() { echo "$*"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
dpkg-deb -x "$deb" "$work/root"
overrides=$work/root/usr/share/lintian/overrides/t-ftz
lintian_version=$(lintian --version | sed -n 's/^Lintian v//p')
[ -n "$lintian_version" ] || fail "lintian --version: $(lintian --version)"
unneeded=
if [ -f "$overrides" ]; then
	range=
	while read -r line; do
		case $line in
		"# lintian "*) range=${line#"# lintian "} ;;
		"t-ftz: "*)
			[ -n "$range" ] || fail "$overrides: no \"# lintian\" line before $line"
			op=${range%% *} want=${range#* } want=${want%% *}
			case $op in
			'<<' | '<=' | '=' | '>=' | '>>') ;;
			*) fail "$overrides: \"# lintian $range\" is not OP VERSION" ;;
			esac
			dpkg --compare-versions "$lintian_version" "$op" "$want" ||
				unneeded="$unneeded
I: t-ftz: unused-override ${line#t-ftz: }"
			range= ;;
		esac
	done <"$overrides"
fi
# Its tags come on stdout, with notes (N:) on the overrides; stderr has its
# own notes, such as a warning against running as root, as CI does.
# lintian's TMPDIR is the work folder: it leaves files there.
tags=$(TMPDIR=$work lintian --pedantic --display-info "$deb" 2>"$work/lintian.err") ||
	fail "lintian failed: $tags $(cat "$work/lintian.err")"
tags=$(echo "$tags" | grep -v '^N:' |
	sed 's| \[usr/share/lintian/overrides/t-ftz:[0-9]*\]$||' | sort)
unneeded=$(echo "$unneeded" | sed '/^$/d' | sort)
[ "$tags" = "$unneeded" ] ||
	fail "lintian $lintian_version: $tags${unneeded:+ (expected only: $unneeded)}"
echo "lintian $lintian_version: $(basename "$deb") as it must be"
