# SPDX-License-Identifier: ISC
# t_processor(NAME PREFIX): what the table beside this file, processors,
# says of the processor CMake calls NAME, as PREFIX_ARCH (Debian's name),
# PREFIX_PROCESSOR (CMake's first name), PREFIX_TRIPLET, PREFIX_MUSL,
# PREFIX_OCI_ARCH, PREFIX_OCI_VARIANT (empty for none), PREFIX_EMULATOR,
# PREFIX_REGISTER, PREFIX_REGISTER_BITS and PREFIX_LIBGCC (empty for
# nothing).  A processor not in the table stops the configuration, naming
# those that are; with OPTIONAL after PREFIX, it leaves PREFIX_ARCH empty
# instead.
function(t_processor name prefix)
  set(table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/processors)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows REGEX "^[^#]")
  string(REPEAT "[^ \t]+[ \t]+" 9 words)
  set(supported)
  foreach(row IN LISTS rows)
    # Nine words, and the rest of the line.
    if(NOT row MATCHES "^(${words})([^ \t].*)$")
      message(FATAL_ERROR "t: ${table}: not 10 fields: ${row}")
    endif()
    set(libgcc "${CMAKE_MATCH_2}")
    string(REGEX MATCHALL "[^ \t]+" fields "${CMAKE_MATCH_1}")
    list(GET fields 1 names)
    string(REPLACE "," ";" names "${names}")
    list(GET names 0 first)
    list(GET fields 0 arch)
    list(JOIN names ", " aliases)
    list(APPEND supported "${arch} (${aliases})")
    if(NOT name IN_LIST names)
      continue()
    endif()
    list(GET fields 3 triplet)
    list(GET fields 4 musl)
    list(GET fields 5 platform)
    list(GET fields 6 emulator)
    list(GET fields 7 register)
    list(GET fields 8 bits)
    string(REGEX MATCH "^([^/]*)/?(.*)$" platform ${platform})
    set(${prefix}_ARCH ${arch} PARENT_SCOPE)
    set(${prefix}_PROCESSOR ${first} PARENT_SCOPE)
    set(${prefix}_TRIPLET ${triplet} PARENT_SCOPE)
    set(${prefix}_MUSL ${musl} PARENT_SCOPE)
    set(${prefix}_OCI_ARCH ${CMAKE_MATCH_1} PARENT_SCOPE)
    set(${prefix}_OCI_VARIANT "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(${prefix}_EMULATOR ${emulator} PARENT_SCOPE)
    set(${prefix}_REGISTER ${register} PARENT_SCOPE)
    set(${prefix}_REGISTER_BITS ${bits} PARENT_SCOPE)
    if(libgcc STREQUAL "-")
      set(libgcc "")
    endif()
    set(${prefix}_LIBGCC "${libgcc}" PARENT_SCOPE)
    return()
  endforeach()
  if(ARGV2 STREQUAL "OPTIONAL")
    set(${prefix}_ARCH "" PARENT_SCOPE)
    return()
  endif()
  list(JOIN supported "; " supported)
  message(FATAL_ERROR "t: t is not built for the processor CMake calls "
    "\"${name}\", only for those of cmake/processors, Debian's name "
    "first: ${supported}")
endfunction()
