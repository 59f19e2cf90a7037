#!/usr/bin/env bash
# SPDX-License-Identifier: ISC
# usage: dist.sh source-dir name release-epoch tarball
# Writes the source tarball: every file git tracks, where the sources are a
# checkout of their own, or else every file but those of .git and of build
# folders (any folder with a CMakeCache.txt), under the folder NAME.  The
# files go in name order, owned by root, 0644 or 0755, stamped with
# SOURCE_DATE_EPOCH or else RELEASE-EPOCH, and gzip stores no name or time:
# the same sources give the same bytes.  It is written in a folder of this
# run's own, which goes with the run, and takes the tarball's name only
# once whole: runs at once, or one that fails, leave nothing half made.
set -euo pipefail
source=$1 name=$2 tarball=$4
here=$(dirname "$0")
epoch=$(sh "$here/epoch.sh" "$3")
checkout=$(sh "$here/checkout.sh" "$source")
work=$(mktemp -d "$tarball.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$source"

if [ -n "$checkout" ]; then
	gone=$(git ls-files --deleted)
	if [ -n "$gone" ]; then
		echo "t: git tracks files that are gone from $source:" "${gone//$'\n'/ }" \
		    "(git restore them, or commit their removal)" >&2
		exit 1
	fi
	git ls-files -z >"$work/files"
else
	find . \( -name .git -o -type d -exec test -e '{}/CMakeCache.txt' \; \) \
	    -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z >"$work/files"
fi
tar --create --null --files-from="$work/files" --format=gnu \
    --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX \
    --mtime="@$epoch" --transform="s,^,$name/," | gzip -9n >"$work/tarball"
mv "$work/tarball" "$tarball"
