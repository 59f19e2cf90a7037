#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: processor.sh ARCH COLUMN | list | foreign
# The shell's reader of the table beside this file, processors, as
# processor.cmake is CMake's: the COLUMN, as the table's line of column
# names calls it, of the processor Debian calls ARCH; the Debian names of
# all; or of those this machine does not run itself (uname -m is not among
# their CMake names), which it builds across.
set -eu
awk -v arch="$1" -v column="${2-}" -v machine="$(uname -m)" '
	/^# debian / { for (i = 2; i <= NF; i++) index_of[$i] = i - 1; last = NF - 1; next }
	/^#/ || !NF { next }
	arch == "list" { print $1; next }
	arch == "foreign" { if (index("," $2 ",", "," machine ",") == 0) print $1; next }
	!(column in index_of) { print "processor.sh: no column " column >"/dev/stderr"; exit 2 }
	# The last column is the rest of the line.
	$1 == arch && index_of[column] == last { for (i = 1; i < last; i++) sub(/^[^ ]+ +/, ""); print }
	$1 == arch && index_of[column] < last { print $index_of[column] }' "$(dirname "$0")/processors"
