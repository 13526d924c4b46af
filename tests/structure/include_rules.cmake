# The tree's include rules, run as a test: cmake -DROOT=<source dir> -P include_rules.cmake
# - every quoted include is a path from the top of the tree, or from the
#   engine's public include folder for its "gdiplus/..." headers;
# - nothing outside the engine (and its white-box tests) includes an
#   engine-internal header;
# - the portable core (diagram/, graphics/, behaviour/) uses no Qt, nor do
#   its tests and their support (but for the paint target's Linux side);
# - a layer includes only layers below it: frontends -> behaviour -> diagram
#   -> graphics -> the flat API; platform/ is below them all, and tools/
#   may use any layer but no layer uses tools/.
# Symbolic links are not followed, and build folders are not walked: a Wine
# prefix made there links its drive Z: to the file system's root.
cmake_policy(SET CMP0009 NEW)

# The folders each layer must not include from.
set(above_diagram "behaviour|frontends|tools")
set(above_graphics "diagram|${above_diagram}")
set(above_behaviour "frontends|tools")
set(above_platform "graphics|${above_graphics}")
file(GLOB top RELATIVE ${ROOT} ${ROOT}/*)
set(sources "")
foreach(entry ${top})
  if(IS_DIRECTORY ${ROOT}/${entry})
    if(entry MATCHES "^(build|\\.)")
      continue()
    endif()
    file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${entry}/*.h ${ROOT}/${entry}/*.cpp)
    list(APPEND sources ${found})
  elseif(entry MATCHES "\\.(h|cpp)$")
    list(APPEND sources ${entry})
  endif()
endforeach()
set(faults "")
foreach(f ${sources})
  file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(inc ${CMAKE_MATCH_1})
      if(inc MATCHES "^ui_[a-z_]+\\.h$" OR inc MATCHES "\\.moc$")
        continue()  # made by uic and moc in the build folder
      endif()
      if(EXISTS ${ROOT}/${inc} AND NOT IS_DIRECTORY ${ROOT}/${inc})
        if(inc MATCHES "^platform/gdiplus/" AND NOT f MATCHES "^(platform/gdiplus|tests/engine)/")
          string(APPEND faults "${f}: includes the engine's internal header ${inc}\n")
        endif()
        foreach(layer diagram graphics behaviour platform)
          if(f MATCHES "^${layer}/" AND inc MATCHES "^(${above_${layer}})/")
            string(APPEND faults "${f}: ${layer}/ includes ${inc} from a layer above it\n")
          endif()
        endforeach()
      elseif(NOT EXISTS ${ROOT}/platform/gdiplus/include/${inc})
        string(APPEND faults "${f}: \"${inc}\" is not a path from the top of the tree\n")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]+)>")
      set(header ${CMAKE_MATCH_1})
      if(f MATCHES "^(diagram|graphics|behaviour)/")
        string(APPEND faults "${f}: the portable core includes Qt's <${header}>\n")
      elseif(f MATCHES "^tests/(diagram|graphics|behaviour|support)/")
        string(APPEND faults "${f}: a portable test includes Qt's <${header}>\n")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Include rules broken:\n${faults}")
endif()
message(STATUS "include rules hold for ${ROOT}")
