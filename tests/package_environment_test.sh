#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: package_environment_test.sh cpack build-dir work-dir
# What the builder's environment does to the packages.  Where cpack cannot
# make a package as it must, it stops, naming the cause, and leaves no
# package: with a SOURCE_DATE_EPOCH that is not a number of seconds, and
# without dpkg-deb.  An empty SOURCE_DATE_EPOCH counts as unset: the same
# tarball.  A SOURCE_DATE_EPOCH later than now stamps every entry of the
# packages all the same, the .deb's folders and control files too.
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
		# || true keeps the names not linked from failing the loop under
		# set -e: A && B && ln || true is meant here.
		# shellcheck disable=SC2015
		[ -x "$f" ] && [ ! -e "$work/bin/${f##*/}" ] && ln -s "$f" "$work/bin/" || true
	done
done
rm -f "$work/bin/dpkg-deb"

# stops NAME GENERATOR WANT VAR=VALUE: cpack must fail, naming WANT, and
# leave no package.
stops() {
	! pack "$1" "$2" "$4" || fail "$1: cpack made a package"
	grep -qF "$3" "$work/$1.log" ||
		fail "$1: cpack did not name $3: $(cat "$work/$1.log")"
	left=$(find "$work/$1" -maxdepth 1 -name '*.deb' -o -maxdepth 1 -name '*.tar.gz')
	[ -z "$left" ] || fail "$1: cpack left $left"
}
stops letters TGZ SOURCE_DATE_EPOCH SOURCE_DATE_EPOCH=tomorrow
stops at-sign DEB SOURCE_DATE_EPOCH SOURCE_DATE_EPOCH=@1700000000
stops no-dpkg-deb DEB dpkg-deb "PATH=$work/bin"

pack unset TGZ -u SOURCE_DATE_EPOCH || fail "unset: $(cat "$work/unset.log")"
pack empty TGZ SOURCE_DATE_EPOCH= || fail "empty: $(cat "$work/empty.log")"
cmp "$work"/unset/*.tar.gz "$work"/empty/*.tar.gz ||
	fail "an empty SOURCE_DATE_EPOCH gave another tarball than none"

# A day from now: every entry of the .deb's two archives, and of the
# tarball, stamped with it.
future=$(($(date +%s) + 86400))
pack future "DEB;TGZ" "SOURCE_DATE_EPOCH=$future" ||
	fail "future: $(cat "$work/future.log")"
want=$(date -u -d "@$future" '+%Y-%m-%d %H:%M:%S')
deb=$(ls "$work"/future/*.deb)
for listing in "$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time)" \
    "$(dpkg-deb --ctrl-tarfile "$deb" | TZ=UTC tar -tv --full-time)" \
    "$(TZ=UTC tar -tzv --full-time -f "$work"/future/*.tar.gz)"; do
	odd=$(echo "$listing" | grep -vF " $want " || true)
	[ -z "$odd" ] || fail "future: not stamped $want: $odd"
done
