#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: documents_test.sh package version write_error.h file ...
# The documents name no version but the changelog's: a PACKAGE name with a
# version (NAME_1.2.3, NAME (1.2.3)) or a tag (v1.2.3) must carry the one
# the changelog gives, so that a new version cannot leave a copy behind.  And
# where they quote t's write error, they quote the text t writes.
set -eu
package=$1 version=$2
text=$(sed -n 's/^#define WRITE_ERROR "\(.*\)"$/\1/p' "$3")
shift 3
[ -n "$text" ] || { echo "no WRITE_ERROR in the header"; exit 1; }
stale=$(grep -noE "(${package}[-_:]|${package} \(|\<v)[0-9]+\.[0-9]+\.[0-9]+" "$@" |
    grep -vE "[-_:(v]$(echo "$version" | sed 's/\./\\./g')\$" || true)
[ -z "$stale" ] || { echo "not version $version: $stale"; exit 1; }
quoted=$(grep -n 'write error:' "$@" | grep -vF "$text" || true)
[ -z "$quoted" ] || { echo "not \"$text\": $quoted"; exit 1; }
