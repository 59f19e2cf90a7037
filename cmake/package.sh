#!/usr/bin/env bash
# SPDX-License-Identifier: ISC
# usage: package.sh deb CMAKE BUILD-FOLDER RELEASE-EPOCH ARCH STATIC
#            [STATIC-BUILT-USING]
#        package.sh tarball CMAKE BUILD-FOLDER RELEASE-EPOCH NAME
# Run in the sources by the build's deb and tarball targets: installs the t
# of BUILD-FOLDER, stripped, into a folder of this run's own and packs it
# into BUILD-FOLDER, owned by root, folders and t 0755, files 0644, every
# entry stamped with SOURCE_DATE_EPOCH, or RELEASE-EPOCH where that is unset
# or empty, so that the same sources give the same bytes.
#   deb      the Debian package for Debian's ARCH, named as dpkg-deb names
#            it, in place of any other version's: with the lintian
#            overrides of a static t (STATIC is ON), its control file by
#            dpkg-gencontrol from packaging/control and the changelog, a
#            dynamic t's dependencies by dpkg-shlibdeps, and the files'
#            md5sums.
#   tarball  NAME.tar.gz, all under the folder NAME, with LICENSE and README.
# The work folder goes with the run; the package takes its name only once
# whole.
set -euo pipefail
kind=$1 cmake=$2 build=$3
epoch=$(sh "$(dirname "$0")/epoch.sh" "$4")
work=$(mktemp -d "$build/$kind.XXXXXX")
trap 'rm -rf "$work"' EXIT
install() { DESTDIR=$1 "$cmake" --install "$build" --prefix "$2" --strip "${@:3}" >/dev/null; }

case $kind in
deb)
	arch=$5 static=$6 built_using=${7-}
	mkdir -p "$work/debian/root/DEBIAN"
	cp packaging/control packaging/changelog "$work/debian/"
	install "$work/debian/root" /usr
	substvars=("-Vt:Static-Built-Using=$built_using")
	if [ "$static" = ON ]; then
		install "$work/debian/root" /usr --component deb
		substvars+=(-Vshlibs:Depends=)
	fi
	(
		cd "$work"
		[ "$static" = ON ] || dpkg-shlibdeps debian/root/usr/bin/t
		DEB_HOST_ARCH=$arch dpkg-gencontrol -Pdebian/root "${substvars[@]}"
		cd debian/root
		find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums
	)
	chmod -R u=rwX,go=rX "$work/debian/root"
	# dpkg-deb stamps only what is newer than SOURCE_DATE_EPOCH with it.
	find "$work/debian/root" -exec touch --no-dereference --date="@$epoch" {} +
	SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group --build "$work/debian/root" "$work" >/dev/null
	# This version's package alone, so that NAME_*.deb names it.
	deb=$(basename "$work"/*.deb)
	rm -f "$build/${deb%%_*}"_*.deb
	mv "$work/$deb" "$build/"
	;;
tarball)
	name=$5
	install "" "$work/$name"
	install "" "$work/$name" --component tarball
	tar --create --sort=name --format=gnu --owner=root:0 --group=root:0 \
	    --mode=u=rwX,go=rX --mtime="@$epoch" -C "$work" "$name" |
	    gzip -9n >"$work/$name.tar.gz"
	mv "$work/$name.tar.gz" "$build/"
	;;
esac
