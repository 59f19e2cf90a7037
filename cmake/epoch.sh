#!/bin/sh
# SPDX-License-Identifier: ISC
# usage: epoch.sh RELEASE-EPOCH
# Prints the time that what the build hands out is stamped with:
# SOURCE_DATE_EPOCH, a count of seconds since 1970, or RELEASE-EPOCH where
# it is unset or empty.  Any other value stops the build here, by name,
# rather than in whichever tool would have read it.
case ${SOURCE_DATE_EPOCH-} in
"") echo "$1" ;;
*[!0-9]* | ???????????*)
	echo "t: SOURCE_DATE_EPOCH is \"$SOURCE_DATE_EPOCH\", not a number of seconds since 1970 (or empty, for the release date)" >&2
	exit 1 ;;
*) echo "$SOURCE_DATE_EPOCH" ;;
esac
