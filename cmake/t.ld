/* SPDX-License-Identifier: ISC */
/* Added to the linker's own script. */
SECTIONS
{
	/*
	 * The read-only data go before the text, into the segment of the
	 * headers and relocations, so that a static t maps one read-only
	 * segment, not two, and the text's segment holds text alone: one
	 * page fault fewer at each start.
	 */
	.rodata : { *(.rodata .rodata.* .gnu.linkonce.r.*) }
	.rodata1 : { *(.rodata1) }
	.eh_frame_hdr : { *(.eh_frame_hdr) }
	.eh_frame : { KEEP (*(.eh_frame)) *(.eh_frame.*) }
	.gcc_except_table : { *(.gcc_except_table .gcc_except_table.*) }
	/*
	 * The compilers' names for themselves say nothing to a user of t, and
	 * lintian asks for them to go (binary-has-unneeded-section), as
	 * Debian's own packaging strips them.
	 */
	/DISCARD/ : { *(.comment) }
}
INSERT AFTER .rela.plt;
