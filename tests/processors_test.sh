#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: processors_test.sh processor.sh README.md t.1
# The documents name the processors of the table, as processor.sh reads
# it: the README every one by its Debian name and no other of dpkg's
# architectures, and the manual page every one's control register.
set -eu
table=$1 readme=$2 page=$3
# shellcheck source-path=SCRIPTDIR source=need.sh
. "${0%/*}/need.sh"
need dpkg-architecture
status=0
named=$(dpkg-architecture -L | grep -owF -f - "$readme" | sort -u)
listed=$(sh "$table" list | sort)
[ "$named" = "$listed" ] || {
	echo "$readme names the processors $(echo "$named" | paste -sd ' '), not the table's $(echo "$listed" | paste -sd ' ')"
	status=1
}
for arch in $listed; do
	register=$(sh "$table" "$arch" register | tr '[:lower:]' '[:upper:]')
	grep -qw "$register" "$page" || { echo "$page does not name $arch's register, $register"; status=1; }
done
exit $status
