# CPack runs this on the staged package tree before it builds the .deb:
# strips the programs and libraries as Debian's dh_strip does.
foreach(file IN LISTS CPACK_ZELVARO_STRIPPED_FILES)
  set(path "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${file}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "nothing to strip at ${path}")
  endif()
  set(options --remove-section=.comment --remove-section=.note)
  if(file MATCHES "\\.so$")
    list(APPEND options --strip-unneeded)
  endif()
  execute_process(COMMAND "${CPACK_ZELVARO_STRIP}" ${options} "${path}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
