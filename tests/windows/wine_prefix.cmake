# Makes the Wine prefix the Windows tests run in, once: wineboot, then the
# font replacements (Wine ships no Times New Roman for the diagram, and no
# Microsoft Sans Serif, GDI+'s generic sans-serif family).
# cmake -DWINE=/path/to/wine64 -DPREFIX=/path/to/prefix -P wine_prefix.cmake
if(NOT WINE)
  message(FATAL_ERROR "wine64 was not found when the build was configured (tools/setup-debian.sh installs it)")
endif()
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
# The stamp names the settings made, so that a prefix made with fewer of
# them gets the rest.
set(stamp ${PREFIX}/.zelvaro-ready)
set(settings "fonts: Times New Roman, Microsoft Sans Serif; X11 unmanaged")
if(EXISTS ${stamp})
  file(READ ${stamp} made)
  if(made STREQUAL settings)
    return()
  endif()
endif()
if(NOT EXISTS ${PREFIX}/system.reg)
  execute_process(COMMAND ${WINE} wineboot -i RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "wineboot failed (${rc})")
  endif()
endif()
function(set_value key name value)
  execute_process(COMMAND ${WINE} reg add ${key} /v ${name} /t REG_SZ /d ${value} /f
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot set ${key}\\${name} (${rc})")
  endif()
endfunction()
set_value("HKCU\\Software\\Wine\\Fonts\\Replacements" "Times New Roman" "Liberation Serif")
set_value("HKCU\\Software\\Wine\\Fonts\\Replacements" "Microsoft Sans Serif" "Liberation Sans")
# No window manager runs under Xvfb: Wine draws the frames itself.
set_value("HKCU\\Software\\Wine\\X11 Driver" "Managed" "N")
# The registry is written back when the prefix's server ends.
get_filename_component(wine_dir ${WINE} DIRECTORY)
find_program(WINESERVER NAMES wineserver64 wineserver HINTS ${wine_dir})
if(WINESERVER)
  execute_process(COMMAND ${WINESERVER} -w)
endif()
file(WRITE ${stamp} "${settings}")
