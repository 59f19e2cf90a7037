#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: package_test.sh cmake build-dir work-dir package version arch
#            tarball-name static|dynamic static-built-using [launcher ...]
# Builds the Debian package, in place of an older one, and the binary
# tarball, checks what they hold, and has lintian check the package as
# Debian would.
set -eu
cmake=$1 build=$2 work=$3 package=$4 version=$5 arch=$6 top=$7 how=$8 built_using=$9
shift 9
# shellcheck source-path=SCRIPTDIR source=need.sh
. "${0%/*}/need.sh"
need dpkg dpkg-deb dpkg-gencontrol lintian
# The emulator, for a t built for another processor.
[ $# -eq 0 ] || need "$1"
[ "$how" = static ] || need dpkg-shlibdeps
rm -rf "$work"
mkdir -p "$work"
# An older version's package, which the new one takes the place of: the
# README installs NAME_*.deb.
touch "$build/${package}_0.0.1_$arch.deb"
"$cmake" --build "$build" --target deb tarball >"$work/build.log" 2>&1 ||
	{ cat "$work/build.log"; exit 1; }

fail() { echo "$*"; exit 1; }
deb=$build/${package}_${version}_$arch.deb
tgz=$build/$top.tar.gz
[ -f "$deb" ] || fail "no $deb"
[ "$(echo "$build/${package}"_*.deb)" = "$deb" ] || fail "not $deb alone: $(echo "$build/${package}"_*.deb)"
[ -f "$tgz" ] || fail "no $tgz"

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
has() { echo "$1" | grep -qx "$2" || fail "$3 lacks $2"; }
lacks() { ! echo "$1" | grep -q "$2" || fail "$3 has $2"; }
for f in usr/bin/t usr/share/man/man1/t.1.gz "usr/share/doc/$package/copyright" \
    "usr/share/doc/$package/changelog.gz"; do
	has "$files" "\./$f" "$deb"
done
if [ "$how" = static ]; then
	has "$files" "\./usr/share/lintian/overrides/$package" "$deb"
else
	lacks "$files" 'lintian' "$deb"
fi
lacks "$files" 'LICENSE\|README' "$deb"
# modes LISTING: what is not a folder 0755, a file 0644 or t 0755, of
# root's: what a umask or a file system would have changed.
modes() {
	echo "$1" | awk '!(($1 == "drwxr-xr-x" || $1 == "-rw-r--r--" ||
	    ($1 == "-rwxr-xr-x" && $6 ~ /\/bin\/t$/)) && $2 == "root/root")'
}
odd=$(modes "$(dpkg-deb -c "$deb")")
[ -z "$odd" ] || fail "$deb holds, not as it must: $odd"
[ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "architecture"
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/root/DEBIAN"
(cd "$work/root" && md5sum --quiet -c DEBIAN/md5sums) || fail "md5sums do not match"
# A static t names what it embeds, each a source package and version that
# dpkg has installed here, as the build found them.
entries() { echo "$1" | tr ',' '\n' | sed 's/^ *//' | sort; }
[ "$(entries "$(dpkg-deb -f "$deb" Static-Built-Using)")" = "$(entries "$built_using")" ] ||
	fail "Static-Built-Using is \"$(dpkg-deb -f "$deb" Static-Built-Using)\", not \"$built_using\""
if [ "$how" = static ]; then
	installed=$(dpkg-query -W -f='${source:Package} (= ${source:Version})\n')
	echo "$built_using" | tr ',' '\n' | sed 's/^ *//' | while read -r entry; do
		[ -z "$entry" ] || echo "$installed" | grep -qxF "$entry" ||
			fail "Static-Built-Using names $entry, which no installed package comes from"
	done
fi
depends=$(dpkg-deb -f "$deb" Depends)
if [ "$how" = static ]; then
	[ -z "$depends" ] || fail "a static t depends on: $depends"
else
	echo "$depends" | grep -q '^libc6 ' || fail "Depends: $depends"
fi

# Debian's own checker has nothing to say.
sh "${0%/*}/lintian_check.sh" "$deb" "$work/lintian" || exit 1

files=$(tar tzf "$tgz")
for f in bin/t share/man/man1/t.1.gz "share/doc/$package/copyright" \
    "share/doc/$package/changelog.gz" LICENSE README.md; do
	has "$files" "$top/$f" "$tgz"
done
lacks "$files" 'lintian' "$tgz"
odd=$(modes "$(tar tvzf "$tgz")")
[ -z "$odd" ] || fail "$tgz holds, not as it must: $odd"

# What the package installs runs, and carries no .comment.
[ "$("$@" "$work/root/usr/bin/t")" = ok ] || fail "packaged t did not print ok"
! readelf -SW "$work/root/usr/bin/t" | grep -q '\.comment' ||
	fail "packaged t has a .comment section"
