#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: package_test.sh cpack build-dir work-dir version processor
#            static|dynamic libc-source [launcher ...]
# Builds the Debian package and the binary tarball, checks what they hold,
# and has lintian check the package as Debian would.  libc-source is the
# Debian source package of the C library t was linked with, or unknown.
set -eu
cpack=$1 build=$2 work=$3 version=$4 processor=$5 how=$6 libc_source=$7
shift 7
# shellcheck source-path=SCRIPTDIR source=need.sh
. "${0%/*}/need.sh"
need dpkg dpkg-deb dpkg-gencontrol lintian
# The emulator, for a t built for another processor.
[ $# -eq 0 ] || need "$1"
# cpack works out a dynamic t's dependencies with these.
[ "$how" = static ] || need file dpkg-shlibdeps
rm -rf "$work"
mkdir -p "$work"
"$cpack" -G "DEB;TGZ" --config "$build/CPackConfig.cmake" -B "$work" >/dev/null

fail() { echo "$*"; exit 1; }
deb=$(ls "$work"/*.deb)
tgz=$work/t-ftz-$version-Linux-$processor.tar.gz
[ -f "$tgz" ] || fail "no $tgz, but: $(ls "$work")"

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
has() { echo "$1" | grep -qx "$2" || fail "$3 lacks $2"; }
lacks() { ! echo "$1" | grep -q "$2" || fail "$3 has $2"; }
for f in usr/bin/t usr/share/man/man1/t.1.gz usr/share/doc/t-ftz/copyright \
    usr/share/doc/t-ftz/changelog.gz; do
	has "$files" "\./$f" "$deb"
done
if [ "$how" = static ]; then
	has "$files" '\./usr/share/lintian/overrides/t-ftz' "$deb"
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
[ "$(dpkg-deb -f "$deb" Package)" = t-ftz ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
for field in Description Maintainer Section Architecture; do
	[ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field"
done
# Installed-Size is the figure dpkg-gencontrol gives for the same tree.
dpkg-deb -x "$deb" "$work/root"
printf '%s\n' "Source: t-ftz" "Maintainer: t <t@example.org>" "" \
    "Package: t-ftz" "Architecture: any" "Description: t" " t" >"$work/control"
want=$(dpkg-gencontrol -pt-ftz -c"$work/control" -l"$build/changelog" \
    -P"$work/root" -O | sed -n 's/^Installed-Size: //p')
size=$(dpkg-deb -f "$deb" Installed-Size)
# No figure, or another, fails: A && B || fail is meant here.
# shellcheck disable=SC2015
[ -n "$want" ] && [ "$size" = "$want" ] ||
	fail "Installed-Size is $size, where dpkg-gencontrol gives ${want:-nothing}"
# A static t names what it embeds, each a source package and version
# that dpkg has installed here; at least its C library, where dpkg knows
# it.
built_using=$(dpkg-deb -f "$deb" Static-Built-Using)
if [ "$how" = static ]; then
	installed=$(dpkg-query -W -f='${source:Package} (= ${source:Version})\n')
	echo "$built_using" | tr ',' '\n' | sed 's/^ *//' | while read -r entry; do
		[ -z "$entry" ] || echo "$installed" | grep -qxF "$entry" ||
			fail "Static-Built-Using names $entry, which no installed package comes from"
	done
	[ "$libc_source" = unknown ] || case ", $built_using" in
	*", $libc_source (= "*) ;;
	*) fail "Static-Built-Using is \"$built_using\", without $libc_source" ;;
	esac
else
	[ -z "$built_using" ] || fail "a dynamic t has Static-Built-Using: $built_using"
fi
depends=$(dpkg-deb -f "$deb" Depends)
if [ "$how" = static ]; then
	[ -z "$depends" ] || fail "a static t depends on: $depends"
else
	echo "$depends" | grep -q '^libc6 ' || fail "Depends: $depends"
fi

# Debian's own checker has nothing to say.
sh "${0%/*}/lintian_check.sh" "$deb" "$work/lintian" || exit 1

top=t-ftz-$version-Linux-$processor
files=$(tar tzf "$tgz")
for f in bin/t share/man/man1/t.1.gz share/doc/t-ftz/copyright \
    share/doc/t-ftz/changelog.gz LICENSE README.md; do
	has "$files" "$top/$f" "$tgz"
done
lacks "$files" 'lintian' "$tgz"
odd=$(modes "$(tar tvzf "$tgz")")
[ -z "$odd" ] || fail "$tgz holds, not as it must: $odd"

# What the package installs runs, and carries no .comment.
[ "$("$@" "$work/root/usr/bin/t")" = ok ] || fail "packaged t did not print ok"
! readelf -SW "$work/root/usr/bin/t" | grep -q '\.comment' ||
	fail "packaged t has a .comment section"
