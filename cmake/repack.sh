#!/usr/bin/env bash
# SPDX-License-Identifier: ISC
# usage: repack.sh deb|tgz PACKAGE EPOCH [STATIC-BUILT-USING]
# Puts a package cpack made together again, so that it is the same bytes
# whoever builds it, under any umask and on any file system: folders 0755,
# files 0644 or, where executable, 0755, owned by root, stamped with EPOCH.
# cpack's own tarball records the builder as owner, and its .deb counts
# folders in Installed-Size as the file system sizes them (4 KiB on ext4,
# less on tmpfs).  The .deb's Installed-Size is counted as dpkg-gencontrol
# counts it, over the whole tree: each file's size in KiB, rounded up, and
# 1 for anything else, the root folder too; STATIC-BUILT-USING, the source
# packages t holds parts of, becomes its Static-Built-Using field.  The
# work is done in a folder of this run's own beside PACKAGE, which goes
# with the run, and PACKAGE is replaced only once it is whole.
set -euo pipefail
kind=$1 package=$2 epoch=$3 built_using=${4-}
work=$(mktemp -d "$package.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root

case $kind in
deb)
	dpkg-deb --raw-extract "$package" "$root"
	chmod -R u=rwX,go=rX "$root"
	size=$(cd "$root" && find . -path ./DEBIAN -prune -o -printf '%y %s\n' |
	    awk '{ n += $1 == "f" || $1 == "l" ? int(($2 + 1023) / 1024) : 1 }
		END { print n }')
	awk -v size="$size" -v built_using="$built_using" '
		/^Installed-Size:/ { $0 = "Installed-Size: " size }
		/^Description:/ && built_using != "" {
			print "Static-Built-Using: " built_using
		}
		{ print }' "$root/DEBIAN/control" >"$work/control"
	mv "$work/control" "$root/DEBIAN/control"
	# dpkg-deb stamps only what is newer than SOURCE_DATE_EPOCH with it:
	# a folder or control file made now would keep its own time where the
	# epoch is later than now.
	find "$root" -exec touch --no-dereference --date="@$epoch" {} +
	SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group --build "$root" \
	    "$work/package" >/dev/null
	;;
tgz)
	mkdir "$root"
	tar -xzf "$package" -C "$root"
	chmod -R u=rwX,go=rX "$root"
	(cd "$root" && find . -mindepth 1 -maxdepth 1 -printf '%P\0' |
	    LC_ALL=C sort -z |
	    tar --create --null --files-from=- --sort=name --format=gnu \
		--owner=root:0 --group=root:0 --mtime="@$epoch") |
	    gzip -9n >"$work/package"
	;;
*)
	echo "usage: repack.sh deb|tgz PACKAGE EPOCH [STATIC-BUILT-USING]" >&2
	exit 2
	;;
esac
mv "$work/package" "$package"
