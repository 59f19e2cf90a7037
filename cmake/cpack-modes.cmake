# SPDX-License-Identifier: ISC
# Run by cpack once it has installed what a package holds, before packing:
# the folders it made are 0755 and the files 0644, or 0755 for t, whatever
# the umask of the build, which narrows what install asks for.
execute_process(COMMAND chmod -R u=rwX,go=rX ${CPACK_TEMPORARY_DIRECTORY}
  COMMAND_ERROR_IS_FATAL ANY)
