# SPDX-License-Identifier: ISC
# The C library t is linked with: musl, statically (the default), or glibc,
# dynamically, as a distribution builds its programs.
#
# t's whole cost is the start and end of a process: a static t has no
# loader to run and no library to map, and musl's start-up probes nothing.
#
# In:  the cache variables T_LIBC and T_MUSL_ROOT.
# Out: the interface target t_libc; T_LINKED_STATICALLY; T_LINKAGE; and,
#      for musl, musl_include and musl_lib, its folders, and libc_a, the
#      libc.a t is linked with.

set(T_LIBC musl CACHE STRING
  "The C library t is linked with: musl, statically, or glibc, dynamically")
set_property(CACHE T_LIBC PROPERTY STRINGS musl glibc)
set(T_MUSL_ROOT "" CACHE PATH
  "musl's install folder, with include/ and lib/; empty for Debian's multiarch folders")

add_library(t_libc INTERFACE)
if(T_LIBC STREQUAL "musl")
  if(T_MUSL_ROOT)
    set(musl_include ${T_MUSL_ROOT}/include)
    set(musl_lib ${T_MUSL_ROOT}/lib)
    set(remedy "give T_MUSL_ROOT the folder musl was installed into")
  else()
    set(musl_include /usr/include/${T_MUSL})
    set(musl_lib /usr/lib/${T_MUSL})
    # For another processor, dpkg's multiarch name.
    set(remedy "apt-get install musl-dev")
    if(CMAKE_CROSSCOMPILING)
      string(APPEND remedy ":${T_DEBIAN}")
    endif()
  endif()
  if(NOT EXISTS ${musl_lib}/rcrt1.o)
    message(FATAL_ERROR "t: musl is not installed (no ${musl_lib}/rcrt1.o): "
      "${remedy}, or configure with -DT_LIBC=glibc for a dynamic t")
  endif()
  # musl's headers in place of glibc's, beside the compiler's own; -B puts
  # musl's folder first where the compiler looks for start files, and -L
  # where the linker looks for libc.a (gcc's -B does both, clang's only the
  # first), so that they are musl's but for GCC's crtbeginS.o, crtendS.o
  # and libgcc.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
    OUTPUT_VARIABLE compiler_include OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  target_compile_options(t_libc INTERFACE -nostdinc -isystem${musl_include}
    -isystem${compiler_include})
  # 32-bit Arm's gcc gives the linker no static PIE of its own: it would
  # name a loader and take musl's libc.so.  These say it on every processor.
  target_link_options(t_libc INTERFACE -static-pie -B${musl_lib}/ -L${musl_lib}
    LINKER:-Bstatic,--no-dynamic-linker,-z,text)
  # musl's static start-up never write-protects the RELRO segment, so the
  # mark would promise what does not happen, and its page alignment costs
  # two page faults a run.
  target_link_options(t_libc INTERFACE LINKER:-z,norelro)
  set(libc_a ${musl_lib}/libc.a)
  set(T_LINKED_STATICALLY ON)
  set(T_LINKAGE "static PIE")
elseif(T_LIBC STREQUAL "glibc")
  # glibc's start-up makes the RELRO segment read-only once relocated,
  # with every symbol bound at start.
  target_link_options(t_libc INTERFACE LINKER:-z,relro,-z,now)
  # Fortified calls need optimisation.
  target_compile_definitions(t_libc INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  include(CheckPIESupported)
  check_pie_supported()
  set(T_LINKED_STATICALLY OFF)
  set(T_LINKAGE "dynamic PIE")
else()
  message(FATAL_ERROR "t: T_LIBC is ${T_LIBC}; it must be musl or glibc")
endif()
message(STATUS "t: ${T_LINKAGE} with ${T_LIBC}")
