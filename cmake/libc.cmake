# SPDX-License-Identifier: ISC
# The C library t is linked with, chosen as a toolchain would be.
#
# t's whole cost is the start and end of a process, so by default it is
# linked statically, and with musl where that is installed: no dynamic
# loader, no libraries to map and relocate, and a C library whose start-up
# does not probe the processor.  Otherwise glibc, statically where the
# toolchain can.
#
# In:  T_STATIC; the cache variables T_LIBC (the user's choice, or empty)
#      and T_MUSL_ROOT.
# Out: T_LIBC (musl or glibc, a normal variable over the cache's),
#      T_MUSL_INCLUDEDIR, T_MUSL_LIBDIR, T_LINKED_STATICALLY, T_LINKAGE,
#      T_LIBC_PACKAGE, T_LIBC_SOURCE, T_LIBC_VERSION, the interface target
#      t_libc, and T_LIBC_LINK_RULE, the link rule of the folder that
#      builds t, empty for the usual one.

set(T_LIBC "" CACHE STRING
  "The C library t is linked with: musl, glibc, or empty for musl where it is installed")
set_property(CACHE T_LIBC PROPERTY STRINGS "" musl glibc)
set(T_MUSL_ROOT "" CACHE PATH
  "musl's install folder, with include/ and lib/; empty for Debian's multiarch folders")

# The compiler as the build runs it: a clang or cross toolchain's target,
# sysroot and flags decide which start files, libgcc and libc.a it means.
set(t_cc ${CMAKE_CXX_COMPILER})
foreach(what TARGET EXTERNAL_TOOLCHAIN)
  if(CMAKE_CXX_COMPILER_${what} AND CMAKE_CXX_COMPILE_OPTIONS_${what})
    list(APPEND t_cc
      ${CMAKE_CXX_COMPILE_OPTIONS_${what}}${CMAKE_CXX_COMPILER_${what}})
  endif()
endforeach()
if(CMAKE_SYSROOT)
  list(APPEND t_cc ${CMAKE_CXX_COMPILE_OPTIONS_SYSROOT}${CMAKE_SYSROOT})
endif()
separate_arguments(flags UNIX_COMMAND
  "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
list(APPEND t_cc ${flags})
function(t_compiler_file name var)
  execute_process(COMMAND ${t_cc} -print-file-name=${name}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${var} ${path} PARENT_SCOPE)
endfunction()

if(T_MUSL_ROOT)
  set(T_MUSL_INCLUDEDIR ${T_MUSL_ROOT}/include)
  set(T_MUSL_LIBDIR ${T_MUSL_ROOT}/lib)
  if(NOT EXISTS ${T_MUSL_LIBDIR}/rcrt1.o)
    message(FATAL_ERROR "t: T_MUSL_ROOT is ${T_MUSL_ROOT}, but it has no "
      "lib/rcrt1.o: give the folder musl was installed into")
  endif()
else()
  set(T_MUSL_INCLUDEDIR /usr/include/${T_MUSL})
  set(T_MUSL_LIBDIR /usr/lib/${T_MUSL})
endif()

# Debian's musl package for the target processor: for another processor's,
# dpkg's multiarch name.
if(CMAKE_CROSSCOMPILING)
  set(musl_package musl-dev:${T_ARCH})
else()
  set(musl_package musl-dev)
endif()

# Decided again at each configure, unless the user chose: musl installed
# after a first configure is taken at the next.
if("$CACHE{T_LIBC}" STREQUAL "")
  if(T_STATIC AND EXISTS ${T_MUSL_LIBDIR}/rcrt1.o)
    set(T_LIBC musl)
  else()
    set(T_LIBC glibc)
    if(T_STATIC)
      message(STATUS "t: musl is not installed (no ${T_MUSL_LIBDIR}/rcrt1.o); "
        "linking t with glibc, whose start-up is slower. "
        "apt-get install ${musl_package} and configure again for the musl "
        "build")
    endif()
  endif()
else()
  set(T_LIBC $CACHE{T_LIBC})
endif()

add_library(t_libc INTERFACE)
set(T_LIBC_LINK_RULE "")
if(T_LIBC STREQUAL "musl")
  if(NOT EXISTS ${T_MUSL_LIBDIR}/rcrt1.o)
    message(FATAL_ERROR "t: T_LIBC is musl, but musl is not installed "
      "(no ${T_MUSL_LIBDIR}/rcrt1.o): apt-get install ${musl_package}, set "
      "T_MUSL_ROOT, or configure with -DT_LIBC=glibc")
  elseif(NOT T_STATIC)
    message(FATAL_ERROR "t: the musl build is static; T_STATIC=OFF needs "
      "-DT_LIBC=glibc")
  endif()
  t_compiler_file(include compiler_include)
  # musl's headers stand in for glibc's, beside the compiler's own; as
  # options, since CMake drops the compiler's own folder from include
  # directories, as one it searches anyway.
  target_compile_options(t_libc INTERFACE -nostdinc
    -isystem${T_MUSL_INCLUDEDIR} -isystem${compiler_include})
  # A static PIE started by musl's self-relocating rcrt1.o, inside the
  # compiler's start files, with musl's C library, libgcc, and no C++
  # library.  The rule, not link items, puts the start files before
  # everything else and the end files after it, whatever is linked to t.
  # -z pack-relative-relocs is left out: musl 1.2.3 cannot apply such
  # relocations and crashes at start.
  t_compiler_file(crtbeginS.o crtbegin)
  t_compiler_file(crtendS.o crtend)
  t_compiler_file(libgcc.a libgcc)
  set(start ${T_MUSL_LIBDIR}/rcrt1.o ${T_MUSL_LIBDIR}/crti.o ${crtbegin})
  # libc and libgcc need each other: 32-bit Arm's libgcc raises SIGFPE on
  # division by zero with libc's raise.
  set(end -Wl,--start-group ${T_MUSL_LIBDIR}/libc.a ${libgcc} -Wl,--end-group
    ${crtend} ${T_MUSL_LIBDIR}/crtn.o)
  foreach(path IN LISTS start end)
    if(path MATCHES "[\"$`\\\n]")
      message(FATAL_ERROR "t: cannot link with ${path}: a link rule "
        "cannot quote \", $, ` or \\")
    endif()
  endforeach()
  list(JOIN start "\" \"" start)
  list(JOIN end "\" \"" end)
  set(T_LIBC_LINK_RULE "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> \
<LINK_FLAGS> -static-pie -nostdlib \"${start}\" <OBJECTS> -o <TARGET> \
<LINK_LIBRARIES> \"${end}\"")
  set(T_LINKED_STATICALLY ON)
  set(libc_a ${T_MUSL_LIBDIR}/libc.a)
  # musl's static start-up never write-protects the RELRO segment, so the
  # mark would promise what does not happen, and its page alignment costs
  # two page faults a run.
  target_link_options(t_libc INTERFACE LINKER:-z,norelro)
  # No loader to name: what -static-pie says to the linker everywhere but
  # on 32-bit Arm, whose compiler leaves it out.
  target_link_options(t_libc INTERFACE LINKER:--no-dynamic-linker)
elseif(T_LIBC STREQUAL "glibc")
  # glibc's start-up, static or dynamic, makes the RELRO segment read-only
  # once relocated; with every symbol bound at start.
  target_link_options(t_libc INTERFACE LINKER:-z,relro,-z,now)
  # Fortified calls need optimisation, and a C library that has them.
  target_compile_definitions(t_libc INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  set(T_LINKED_STATICALLY OFF)
  if(T_STATIC)
    include(CheckLinkerFlag)
    set(CMAKE_REQUIRED_FLAGS -fPIE)
    check_linker_flag(CXX -static-pie T_HAVE_STATIC_PIE)
    unset(CMAKE_REQUIRED_FLAGS)
    if(T_HAVE_STATIC_PIE)
      set(T_LINKED_STATICALLY ON)
      target_link_options(t_libc INTERFACE -static-pie)
      # Packed relative relocations take fewer instructions to apply.
      # A linker that does not know them only warns, hence
      # --fatal-warnings.
      set(CMAKE_REQUIRED_QUIET ON)
      check_linker_flag(CXX
        LINKER:--fatal-warnings,-z,pack-relative-relocs T_HAVE_RELR)
      unset(CMAKE_REQUIRED_QUIET)
      if(T_HAVE_RELR)
        target_link_options(t_libc INTERFACE LINKER:-z,pack-relative-relocs)
      else()
        message(STATUS "t: the linker has no packed relative relocations "
          "(-z pack-relative-relocs); linking t without them")
      endif()
    else()
      message(STATUS "t: the toolchain cannot link a static PIE "
        "(is the static C library installed?); linking t dynamically")
    endif()
  endif()
  if(NOT T_LINKED_STATICALLY)
    # Not for the static link: the -pie this adds would undo -static-pie.
    include(CheckPIESupported)
    check_pie_supported()
  endif()
  t_compiler_file(libc.a libc_a)
  file(REAL_PATH ${libc_a} libc_a)
else()
  message(FATAL_ERROR "t: T_LIBC is ${T_LIBC}; it must be musl or glibc")
endif()

# The C library as Debian packages it, asked of dpkg: the benchmark names
# it, and a static t carries a copy of it, which its package must credit.
# t_debian_package(FILE PREFIX): PREFIX_PACKAGE, PREFIX_SOURCE and
# PREFIX_VERSION, the binary package that installed FILE and its source
# package and version, or unknown.
function(t_debian_package file prefix)
  set(package unknown)
  set(source unknown unknown)
  execute_process(COMMAND dpkg-query -S ${file}
    OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND owner MATCHES "^([^:\n]+(:[^: \n]+)?): ")
    set(package ${CMAKE_MATCH_1})
    execute_process(COMMAND dpkg-query -W
      "-f=\${source:Package} \${source:Version}" ${package}
      OUTPUT_VARIABLE source)
    separate_arguments(source UNIX_COMMAND "${source}")
  endif()
  list(GET source 0 name)
  list(GET source 1 version)
  set(${prefix}_PACKAGE ${package} PARENT_SCOPE)
  set(${prefix}_SOURCE ${name} PARENT_SCOPE)
  set(${prefix}_VERSION ${version} PARENT_SCOPE)
endfunction()
t_debian_package(${libc_a} T_LIBC)
if(T_LINKED_STATICALLY)
  set(T_LINKAGE "static PIE")
  set(from ", from ${libc_a}")
else()
  set(T_LINKAGE "dynamic PIE")
  set(from "")
endif()
message(STATUS "t: ${T_LINKAGE} with ${T_LIBC}${from} "
  "(${T_LIBC_PACKAGE}, ${T_LIBC_SOURCE} ${T_LIBC_VERSION})")
