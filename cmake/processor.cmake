# SPDX-License-Identifier: ISC
# t_processor(NAME PREFIX [OPTIONAL]): what the table beside this file,
# processors, says of the processor CMake calls NAME: each column COLUMN of
# its row as PREFIX_COLUMN, upper case, - as empty, and the cmake column as
# its first name alone.  A processor not in the table stops the
# configuration, naming those that are; with OPTIONAL, it leaves
# PREFIX_DEBIAN empty instead.
function(t_processor name prefix)
  set(table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/processors)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} columns REGEX "^# debian ")
  file(STRINGS ${table} rows REGEX "^[^#]")
  string(REGEX MATCHALL "[^ #]+" columns "${columns}")
  list(LENGTH columns n)
  math(EXPR last "${n} - 1")
  set(supported)
  foreach(row IN LISTS rows)
    # The last column is the rest of the line.
    string(REGEX MATCHALL "[^ ]+" values "${row}")
    list(SUBLIST values ${last} -1 rest)
    list(SUBLIST values 0 ${last} values)
    list(JOIN rest " " rest)
    list(APPEND values "${rest}")
    list(GET values 1 names)
    string(REPLACE "," ";" names "${names}")
    list(GET values 0 debian)
    list(APPEND supported "${debian} (${names})")
    if(NOT name IN_LIST names)
      continue()
    endif()
    foreach(column value IN ZIP_LISTS columns values)
      string(TOUPPER ${column} column)
      if(value STREQUAL "-")
        set(value "")
      endif()
      set(${prefix}_${column} "${value}" PARENT_SCOPE)
    endforeach()
    list(GET names 0 first)
    set(${prefix}_CMAKE ${first} PARENT_SCOPE)
    return()
  endforeach()
  if(ARGV2 STREQUAL "OPTIONAL")
    set(${prefix}_DEBIAN "" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE ";" ", " supported "${supported}")
  message(FATAL_ERROR "t: the processor CMake calls \"${name}\" is not "
    "in cmake/processors, which has, Debian's name first: ${supported}")
endfunction()
