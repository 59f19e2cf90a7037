#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: version_test.sh version file ...
# The documents name the packages, tarballs and images of this version
# alone: every t-ftz name with a version in them must carry the one
# project() sets, so that a new version cannot leave a copy behind.
set -eu
version=$1
shift
stale=$(grep -noE 't-ftz[-_:][0-9]+\.[0-9]+\.[0-9]+' "$@" |
    grep -vE "[-_:]$(echo "$version" | sed 's/\./\\./g')\$" || true)
[ -z "$stale" ] || { echo "not version $version: $stale"; exit 1; }
