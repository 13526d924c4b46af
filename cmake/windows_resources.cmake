# zelvaro_windows_resources(TARGET DESCRIPTION [ICON file] [MANIFEST file]):
# gives a Windows program its version information (the project's version,
# which Explorer shows on the Details tab) and, where named, its icon and
# manifest, in one resource script made for it.
function(zelvaro_windows_resources target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "ICON;MANIFEST" "")
  foreach(part MAJOR MINOR PATCH TWEAK)
    set(_${part} "${PROJECT_VERSION_${part}}")
    if(_${part} STREQUAL "")
      set(_${part} 0)
    endif()
  endforeach()
  set(ZELVARO_RC_VERSION_NUMBERS "${_MAJOR},${_MINOR},${_PATCH},${_TWEAK}")
  set(ZELVARO_RC_VERSION "${PROJECT_VERSION}")
  set(ZELVARO_RC_DESCRIPTION "${description}")
  set(ZELVARO_RC_FILE_NAME "${target}.exe")
  set(ZELVARO_RC_EXTRA "")
  if(arg_ICON)
    string(APPEND ZELVARO_RC_EXTRA "1 ICON \"${arg_ICON}\"\n")
  endif()
  if(arg_MANIFEST)
    string(APPEND ZELVARO_RC_EXTRA "1 24 \"${arg_MANIFEST}\"\n")
  endif()
  set(_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/resources.rc.in ${_rc} @ONLY)
  target_sources(${target} PRIVATE ${_rc})
  # The script names these files: a change to them rebuilds it.
  set_source_files_properties(${_rc} PROPERTIES OBJECT_DEPENDS "${arg_ICON};${arg_MANIFEST}")
endfunction()
