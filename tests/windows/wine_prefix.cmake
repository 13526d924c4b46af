# Makes the Wine prefix the Windows tests run in, once: wineboot, then the
# font replacement the diagram needs (Wine ships no Times New Roman) and a
# linked CJK font for the windows' Chinese texts.
# cmake -DWINE=/path/to/wine64 -DPREFIX=/path/to/prefix -P wine_prefix.cmake
if(NOT WINE)
  message(FATAL_ERROR "wine64 was not found when the build was configured (tools/setup-debian.sh installs it)")
endif()
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
# The stamp names the set-up's version: a changed set-up redoes it.
set(stamp ${PREFIX}/.zelvaro-ready-2)
if(EXISTS ${stamp})
  return()
endif()
execute_process(COMMAND ${WINE} wineboot -i RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "wineboot failed (${rc})")
endif()
function(set_value key name value)
  set(type REG_SZ)
  if(ARGN)
    set(type ${ARGN})
  endif()
  execute_process(COMMAND ${WINE} reg add ${key} /v ${name} /t ${type} /d ${value} /f
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot set ${key}\\${name} (${rc})")
  endif()
endfunction()
set_value("HKCU\\Software\\Wine\\Fonts\\Replacements" "Times New Roman" "Liberation Serif")
# The dialog font (MS Shell Dlg is Tahoma here) has no Chinese: link it
# and the other UI faces to the system's Noto Sans CJK SC (fonts-noto-cjk),
# which Wine finds through fontconfig.
set(cjk "NotoSansCJK-Regular.ttc,Noto Sans CJK SC")
foreach(face Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI")
  set_value("HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink" "${face}" "${cjk}" REG_MULTI_SZ)
endforeach()
# No window manager runs under Xvfb: Wine draws the frames itself.
set_value("HKCU\\Software\\Wine\\X11 Driver" "Managed" "N")
# The registry is written back when the prefix's server ends.
get_filename_component(wine_dir ${WINE} DIRECTORY)
find_program(WINESERVER NAMES wineserver64 wineserver HINTS ${wine_dir})
if(WINESERVER)
  execute_process(COMMAND ${WINESERVER} -w)
endif()
file(TOUCH ${stamp})
