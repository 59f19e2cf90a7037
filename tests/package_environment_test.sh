#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: package_environment_test.sh cmake build-dir work-dir
# What the builder's environment does to the packages.  Where a package
# cannot be made as it must, its target stops, naming the cause, and
# leaves no package: with a SOURCE_DATE_EPOCH that is not a number of
# seconds, and without dpkg-deb.  An empty SOURCE_DATE_EPOCH counts as
# unset: the same tarball.  A SOURCE_DATE_EPOCH later than now stamps every
# entry of the packages all the same, the .deb's folders and control files
# too.
set -eu
cmake=$1 build=$2 work=$3
fail() { echo "$*"; exit 1; }
rm -rf "$work"
mkdir -p "$work/bin"

# pack NAME TARGET [VAR=VALUE ...]: the target, with the environment so
# changed, its packages moved into work/NAME, its output in work/NAME.log.
pack() {
	where=$work/$1 target=$2
	shift 2
	mkdir -p "$where"
	rm -f "$build"/*.deb "$build"/*-Linux-*.tar.gz
	env "$@" "$cmake" --build "$build" --target "$target" >"$where.log" 2>&1 || return
	mv "$build"/*.deb "$build"/*-Linux-*.tar.gz "$where" 2>/dev/null || true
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

# stops NAME TARGET WANT VAR=VALUE: the target must fail, naming WANT, and
# leave no package.
stops() {
	! pack "$1" "$2" "$4" || fail "$1: the $2 target made a package"
	grep -qF "$3" "$work/$1.log" ||
		fail "$1: the $2 target did not name $3: $(cat "$work/$1.log")"
	left=$(find "$build" "$work/$1" -maxdepth 1 -name '*.deb' -o -maxdepth 1 -name '*-Linux-*.tar.gz')
	[ -z "$left" ] || fail "$1: the $2 target left $left"
}
stops letters tarball SOURCE_DATE_EPOCH SOURCE_DATE_EPOCH=tomorrow
stops at-sign deb SOURCE_DATE_EPOCH SOURCE_DATE_EPOCH=@1700000000
stops no-dpkg-deb deb dpkg-deb "PATH=$work/bin"

pack unset tarball -u SOURCE_DATE_EPOCH || fail "unset: $(cat "$work/unset.log")"
pack empty tarball SOURCE_DATE_EPOCH= || fail "empty: $(cat "$work/empty.log")"
cmp "$work"/unset/*.tar.gz "$work"/empty/*.tar.gz ||
	fail "an empty SOURCE_DATE_EPOCH gave another tarball than none"

# A day from now: every entry of the .deb's two archives, and of the
# tarball, stamped with it.
future=$(($(date +%s) + 86400))
pack future-deb deb "SOURCE_DATE_EPOCH=$future" || fail "future: $(cat "$work/future-deb.log")"
pack future-tgz tarball "SOURCE_DATE_EPOCH=$future" || fail "future: $(cat "$work/future-tgz.log")"
want=$(date -u -d "@$future" '+%Y-%m-%d %H:%M:%S')
deb=$(ls "$work"/future-deb/*.deb)
for listing in "$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time)" \
    "$(dpkg-deb --ctrl-tarfile "$deb" | TZ=UTC tar -tv --full-time)" \
    "$(TZ=UTC tar -tzv --full-time -f "$work"/future-tgz/*.tar.gz)"; do
	odd=$(echo "$listing" | grep -vF " $want " || true)
	[ -z "$odd" ] || fail "future: not stamped $want: $odd"
done
