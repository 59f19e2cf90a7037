#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: processor.sh NAME COLUMN | NAME all | list | foreign
# The one reader of the table beside this file, processors, for the shell
# and for CMake (processor.cmake).  Of the processor NAME, Debian's name or
# one of CMake's: the COLUMN, as the table's line of column names calls it
# (cmake its first name alone), or one that follows from dpkg-architecture:
#   triplet  Debian's cross compiler and its folder: g++-TRIPLET,
#            /usr/TRIPLET (DEB_HOST_GNU_TYPE)
#   musl     musl's multiarch name, /usr/lib/MUSL: DEB_HOST_MULTIARCH with
#            musl for gnu
#   emulator qemu-user's program that runs it elsewhere: qemu-DEB_HOST_GNU_CPU
#   folder   its build folder: build for this machine's processor (uname -m
#            is among its CMake names), build-DEBIAN for another
#   preset   the preset that configures that folder: default, or DEBIAN
# all prints every column as COLUMN=VALUE lines.  list prints the Debian
# names of all; foreign of those this machine does not run itself, which
# it builds across.  A NAME not in the table ends it with status 3, naming
# those that are; no arguments or an unknown COLUMN, with status 2.
set -eu
table=$(dirname "$0")/processors
machine=$(uname -m)
case ${1-} in
list | foreign)
	exec awk -v mode="$1" -v machine="$machine" '/^#/ || !NF { next }
	    mode == "list" || index("," $2 ",", "," machine ",") == 0 { print $1 }' "$table" ;;
*) [ -n "${2-}" ] || { echo "usage: processor.sh NAME COLUMN | NAME all | list | foreign" >&2; exit 2; } ;;
esac
# The row, a line a column; the last column is the rest of the line.
row=$(awk -v name="$1" '
	/^# debian / { for (i = 2; i <= NF; i++) column[i - 1] = $i; last = NF - 1; next }
	/^#/ || !NF { next }
	{ names = $2; gsub(/,/, ", ", names); supported = supported sep $1 " (" names ")"; sep = ", " }
	$1 == name || index("," $2 ",", "," name ",") {
		for (i = 1; i < last; i++) { print column[i] "=" $1; sub(/^[^ ]+ +/, "") }
		print column[last] "=" $0; found = 1; exit
	}
	END { if (!found) { print supported; exit 1 } }' "$table") || {
	echo "processor.sh: cmake/processors has no processor that Debian or CMake calls \"$1\"; it has, Debian's name first: $row" >&2
	exit 3
}
debian=$(echo "$row" | sed -n 's/^debian=//p')
names=$(echo "$row" | sed -n 's/^cmake=//p')
command -v dpkg-architecture >/dev/null ||
	{ echo "processor.sh: dpkg-architecture is not installed: apt-get install dpkg-dev" >&2; exit 1; }
# It warns that the C compiler builds for another processor: so it does.
facts=$(dpkg-architecture -a"$debian" 2>/dev/null)
fact() { echo "$facts" | sed -n "s/^DEB_HOST_$1=//p"; }
folder=build preset=default
case ,$names, in
*,"$machine",*) ;;
*) folder=build-$debian preset=$debian ;;
esac
all=$(echo "$row" | sed 's/^\(cmake=[^,]*\),.*/\1/'
	echo "triplet=$(fact GNU_TYPE)"
	echo "musl=$(fact MULTIARCH | sed 's/-gnu/-musl/')"
	echo "emulator=qemu-$(fact GNU_CPU)"
	echo "folder=$folder"
	echo "preset=$preset")
[ "${2-}" != all ] || { echo "$all"; exit; }
echo "$all" | awk -v column="${2-}" 'index($0, column "=") == 1 { print substr($0, length(column) + 2); found = 1 }
	END { if (!found) { print "processor.sh: no column " column >"/dev/stderr"; exit 2 } }'
