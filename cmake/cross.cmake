# SPDX-License-Identifier: ISC
# The toolchain file of the cross presets, which set CMAKE_SYSTEM_PROCESSOR:
# a build with Debian's g++-TRIPLET for that processor, as the table of
# processors gives it; programs built so run here under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
# The compiler checks' projects read this file again, with the processor.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_SYSTEM_PROCESSOR)
include(${CMAKE_CURRENT_LIST_DIR}/processor.cmake)
t_processor(${CMAKE_SYSTEM_PROCESSOR} cross)

set(CMAKE_CXX_COMPILER ${cross_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${cross_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L gives a dynamically linked t the other processor's C library and loader.
set(CMAKE_CROSSCOMPILING_EMULATOR ${cross_EMULATOR} -L /usr/${cross_TRIPLET})
