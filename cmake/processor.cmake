# SPDX-License-Identifier: ISC
# t_processor(NAME PREFIX [OPTIONAL]): what processor.sh, the reader of the
# table beside this file, says of the processor CMake calls NAME: each
# column COLUMN as PREFIX_COLUMN, upper case, - as empty.  A processor not
# in the table stops the configuration with the reader's message, naming
# those that are; with OPTIONAL, it leaves PREFIX_DEBIAN empty instead.
function(t_processor name prefix)
  set(reader ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/processor.sh)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/processors ${reader})
  execute_process(COMMAND sh ${reader} ${name} all RESULT_VARIABLE status
    OUTPUT_VARIABLE columns ERROR_VARIABLE error
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
  # Its status 3: no such processor.
  if(status EQUAL 3 AND ARGV2 STREQUAL "OPTIONAL")
    set(${prefix}_DEBIAN "" PARENT_SCOPE)
    return()
  elseif(NOT status EQUAL 0)
    message(FATAL_ERROR "t: ${error}")
  endif()
  string(REPLACE "\n" ";" columns "${columns}")
  foreach(column IN LISTS columns)
    string(REGEX MATCH "^([a-z]+)=(.*)$" column "${column}")
    string(TOUPPER ${CMAKE_MATCH_1} column)
    set(value "${CMAKE_MATCH_2}")
    if(value STREQUAL "-")
      set(value "")
    endif()
    set(${prefix}_${column} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()
