# SPDX-License-Identifier: ISC
# Cross-build for 32-bit Arm Linux, Debian's armhf, with Debian's
# g++-arm-linux-gnueabihf.
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
