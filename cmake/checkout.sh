#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: checkout.sh SOURCE-DIR
# Prints "checkout" where the sources are a git checkout of their own, and
# nothing where they are not, as in an unpacked tarball.  A checkout that
# git will not read (one owned by another user, say) or git missing stops
# here with git's own words, rather than passing for no checkout: the
# source tarball would then take untracked files, and the image lose its
# commit.
[ -e "$1/.git" ] || exit 0
if ! command -v git >/dev/null 2>&1; then
	echo "t: $1 is a git checkout, and git is not installed: apt-get install git" >&2
	exit 1
fi
top=$(git -C "$1" rev-parse --show-toplevel) || {
	echo "t: git does not read the checkout $1, as it says above:" \
	    "build it as the user who owns it" >&2
	exit 1
}
[ "$top" = "$(cd "$1" && pwd -P)" ] && echo checkout
exit 0
