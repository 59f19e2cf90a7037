#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: lintian_check.sh DEB WORK-DIR
# Debian's own checker, at its strictest, has nothing to say of the package
# DEB but that an override is unused: the package's one override file
# serves lintian releases that see t differently, and lintian 2.116's
# --suppress-tags does not hide unused-override.  Run by the package test,
# and by CI with each Debian release's lintian.
set -eu
deb=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
# lintian's notes (N:) and its warning against running as root, as CI does,
# are not tags; its TMPDIR is the work folder: it leaves files there.
tags=$(TMPDIR=$work lintian --pedantic --display-info --fail-on error,warning,pedantic \
    "$deb" 2>"$work/lintian.err") || { echo "lintian failed: $tags $(cat "$work/lintian.err")"; exit 1; }
tags=$(echo "$tags" | grep -v -e '^N:' -e '^I: [^ ]*: unused-override ' || true)
[ -z "$tags" ] || { echo "lintian $(lintian --version): $tags"; exit 1; }
echo "$(lintian --version): $(basename "$deb") as it must be"
