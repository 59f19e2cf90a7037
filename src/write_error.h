// SPDX-License-Identifier: ISC
// What t writes to standard error when its line cannot be delivered, before
// the C library's text for the error and a newline: written here alone, and
// read here by t's tests.
#define WRITE_ERROR "t: write error: "
