// SPDX-License-Identifier: ISC
#if !defined(__x86_64__) && !defined(__aarch64__) &&                           \
    !(defined(__arm__) && defined(__ARM_FP))
#error "t supports x86-64, AArch64 and 32-bit Arm with VFP only"
#endif

// The C headers, not their C++ wrappers: t is also built against musl,
// whose headers libstdc++'s wrappers do not expect.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "write_error.h"

#if defined(__x86_64__)
#include <pmmintrin.h>
#include <xmmintrin.h>
#endif

// Denormal inputs read as zero, denormal results become zero.
static void
flush_denormals()
{
#if defined(__x86_64__)
	_mm_setcsr(_mm_getcsr() | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON);
#elif defined(__aarch64__)
	// FZ, bit 24, does both on AArch64; FZ16 for half precision stays.
	constexpr unsigned long fz = 1UL << 24;
	unsigned long fpcr;
	__asm__ volatile("mrs %0, fpcr" : "=r"(fpcr));
	__asm__ volatile("msr fpcr, %0" : : "r"(fpcr | fz));
#else
	// FZ, bit 24 of FPSCR, does both for VFP arithmetic; Advanced SIMD
	// flushes always.
	constexpr unsigned fz = 1U << 24;
	unsigned fpscr;
	__asm__ volatile("vmrs %0, fpscr" : "=r"(fpscr));
	__asm__ volatile("vmsr fpscr, %0" : : "r"(fpscr | fz));
#endif
}

int
main()
{
	flush_denormals();

	/*
	 * The line and the status are all a caller gets, so a line that did not
	 * get out must not end in status 0.  A write error shows either in puts
	 * or only when the buffered line is flushed, so check the stream's
	 * error indicator and then close stdout here rather than leave the
	 * flush to exit, where its result is lost.
	 */
	puts("ok");
	if (ferror(stdout) || fclose(stdout) == EOF) {
		fprintf(stderr, WRITE_ERROR "%s\n", strerror(errno));
		return 1;
	}
	return 0;
}
