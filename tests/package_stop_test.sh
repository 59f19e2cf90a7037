#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: package_stop_test.sh cpack build-dir work-dir
# Where cpack cannot make a package as it must, it stops, naming the cause,
# and leaves no package: with a SOURCE_DATE_EPOCH that is not a number of
# seconds, and without dpkg-deb.  An empty SOURCE_DATE_EPOCH counts as
# unset: the same tarball.
set -eu
cpack=$1 build=$2 work=$3
fail() { echo "$*"; exit 1; }
rm -rf "$work"
mkdir -p "$work/bin"

# pack NAME GENERATOR [VAR=VALUE ...]: cpack into work/NAME, with the
# environment so changed; its output in work/NAME.log.
pack() {
	where=$work/$1 generator=$2
	shift 2
	mkdir -p "$where"
	env "$@" "$cpack" -G "$generator" --config "$build/CPackConfig.cmake" \
	    -B "$where" >"$where.log" 2>&1
}

# A PATH of every command there is but dpkg-deb.
echo "$PATH" | tr : '\n' | while read -r dir; do
	for f in "$dir"/*; do
		[ -x "$f" ] && [ ! -e "$work/bin/${f##*/}" ] && ln -s "$f" "$work/bin/" || true
	done
done
rm -f "$work/bin/dpkg-deb"

while read -r name generator setting want; do
	! pack "$name" "$generator" "$setting" || fail "$name: cpack made a package"
	grep -qF "$want" "$work/$name.log" ||
		fail "$name: cpack did not name $want: $(cat "$work/$name.log")"
	left=$(find "$work/$name" -maxdepth 1 -name '*.deb' -o -maxdepth 1 -name '*.tar.gz')
	[ -z "$left" ] || fail "$name: cpack left $left"
done <<CASES
letters TGZ SOURCE_DATE_EPOCH=tomorrow SOURCE_DATE_EPOCH
at-sign DEB SOURCE_DATE_EPOCH=@1700000000 SOURCE_DATE_EPOCH
no-dpkg-deb DEB PATH=$work/bin dpkg-deb
CASES

pack unset TGZ -u SOURCE_DATE_EPOCH || fail "unset: $(cat "$work/unset.log")"
pack empty TGZ SOURCE_DATE_EPOCH= || fail "empty: $(cat "$work/empty.log")"
cmp "$work"/unset/*.tar.gz "$work"/empty/*.tar.gz ||
	fail "an empty SOURCE_DATE_EPOCH gave another tarball than none"
