# Makes the Wine prefix the Windows tests run in, once: wineboot, then the
# font replacements: the diagram's Times New Roman and GDI+'s generic
# sans-serif Microsoft Sans Serif (Wine ships neither), and the system's UI
# fonts, which here have no Chinese.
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
set(settings "fonts: Times New Roman, Microsoft Sans Serif, CJK UI fonts linked to DejaVu Sans; X11 unmanaged")
if(EXISTS ${stamp})
  file(READ ${stamp} made)
  if(made STREQUAL settings)
    return()
  endif()
endif()
get_filename_component(wine_dir ${WINE} DIRECTORY)
find_program(WINESERVER NAMES wineserver64 wineserver HINTS ${wine_dir})
# A failed wineboot is tried once more in a new prefix; what it printed is
# shown if it fails again.
if(NOT EXISTS ${PREFIX}/system.reg)
  foreach(attempt 1 2)
    execute_process(COMMAND ${WINE} wineboot -i RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(rc EQUAL 0)
      break()
    endif()
    if(WINESERVER)
      execute_process(COMMAND ${WINESERVER} -k ERROR_QUIET)
      execute_process(COMMAND ${WINESERVER} -w ERROR_QUIET)
    endif()
    file(REMOVE_RECURSE ${PREFIX})
  endforeach()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "wineboot failed (${rc}):\n${out}")
  endif()
endif()
function(set_value key name value)
  set(type REG_SZ)
  if(ARGC GREATER 3)
    set(type ${ARGV3})
  endif()
  execute_process(COMMAND ${WINE} reg add ${key} /v ${name} /t ${type} /d ${value} /f
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot set ${key}\\${name} (${rc})")
  endif()
endfunction()
set_value("HKCU\\Software\\Wine\\Fonts\\Replacements" "Times New Roman" "Liberation Serif")
set_value("HKCU\\Software\\Wine\\Fonts\\Replacements" "Microsoft Sans Serif" "Liberation Sans")
# Without Wine's own fonts the default GUI font falls back to one without
# Chinese; these names stand for a CJK sans (fonts-noto-cjk) instead.
foreach(ui_font "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "MS Sans Serif" "SimSun")
  set_value("HKCU\\Software\\Wine\\Fonts\\Replacements" "${ui_font}" "Noto Sans CJK SC")
endforeach()
# That font has no superscript signs (Na⁺): GDI takes them from a linked one.
foreach(linked "Noto Sans CJK SC" "Tahoma" "MS Shell Dlg")
  set_value("HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink" "${linked}"
            "DejaVuSans.ttf,DejaVu Sans" REG_MULTI_SZ)
endforeach()
# No window manager runs under Xvfb: Wine draws the frames itself.
set_value("HKCU\\Software\\Wine\\X11 Driver" "Managed" "N")
# The registry is written back when the prefix's server ends.
if(WINESERVER)
  execute_process(COMMAND ${WINESERVER} -w)
endif()
file(WRITE ${stamp} "${settings}")
