# The engine's entry-point lists agree with the code, run as a test:
#   cmake -DROOT=<source dir> -P entry_points.cmake
# - tests/engine/data/entry-points.txt holds exactly the names the graphics
#   library binds through GDIP(name) (the exports test checks the engine
#   has each of them);
# - platform/gdiplus/guarded_entry_points.h holds exactly the entry points
#   the engine's public headers declare, but for the four that work without
#   a started engine.
# So an entry point added in one place but not the others fails here, named.
cmake_policy(SET CMP0057 NEW)

# names_in(<out> <regex with one group> files...): the sorted, unique first
# groups of every match in the files.
function(names_in out regex)
  set(names "")
  foreach(f ${ARGN})
    file(STRINGS ${f} lines REGEX "${regex}")
    foreach(line ${lines})
      string(REGEX MATCHALL "${regex}" matches "${line}")
      foreach(m ${matches})
        string(REGEX REPLACE "${regex}" "\\1" name "${m}")
        list(APPEND names ${name})
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# names_in_text(<out> <regex with one group> files...): as names_in, over each
# file's whole text, for uses that a line break may split.
function(names_in_text out regex)
  set(names "")
  foreach(f ${ARGN})
    file(READ ${f} text)
    string(REGEX MATCHALL "${regex}" matches "${text}")
    foreach(m ${matches})
      string(REGEX REPLACE "${regex}" "\\1" name "${m}")
      list(APPEND names ${name})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

set(faults "")
# compare(<what has> <what should match> <label of first> <label of second>)
macro(compare have want have_label want_label)
  foreach(n ${${want}})
    if(NOT n IN_LIST ${have})
      string(APPEND faults "${n}: in ${want_label}, missing from ${have_label}\n")
    endif()
  endforeach()
  foreach(n ${${have}})
    if(NOT n IN_LIST ${want})
      string(APPEND faults "${n}: in ${have_label}, but not in ${want_label}\n")
    endif()
  endforeach()
endmacro()

file(GLOB_RECURSE library_sources ${ROOT}/graphics/*.h ${ROOT}/graphics/*.cpp)
names_in_text(bound "GDIP\\([ \t\r\n]*(Gdip[A-Za-z0-9_]*|Gdiplus[A-Za-z0-9_]*)[ \t\r\n]*\\)" ${library_sources})
set(list_file ${ROOT}/tests/engine/data/entry-points.txt)
file(STRINGS ${list_file} listed REGEX "[^ \t]")
list(TRANSFORM listed STRIP)
compare(listed bound "tests/engine/data/entry-points.txt" "the GDIP() uses in graphics/")

file(GLOB_RECURSE public_headers ${ROOT}/platform/gdiplus/include/*.h)
names_in(declared "GDIP_EXPORT[^(]*[ \t*]((Gdip|Gdiplus)[A-Za-z0-9_]*)[ \t]*\\(" ${public_headers})
names_in(guarded "^GP_GUARDED\\(([A-Za-z0-9_]+)\\)" ${ROOT}/platform/gdiplus/guarded_entry_points.h)
# The entry points that work without a started engine (see the guard list).
list(APPEND guarded GdiplusStartup GdiplusShutdown GdipAlloc GdipFree)
compare(guarded declared "platform/gdiplus/guarded_entry_points.h" "the engine's public headers")

list(LENGTH bound bound_count)
list(LENGTH declared declared_count)
if(bound_count LESS 100 OR declared_count LESS 100)
  string(APPEND faults "found only ${bound_count} bound and ${declared_count} declared entry points: has the pattern changed?\n")
endif()
if(faults)
  message(FATAL_ERROR "Entry-point lists disagree:\n${faults}")
endif()
message(STATUS "entry-point lists agree: ${bound_count} bound, ${declared_count} declared")
