# Fails the build when an include of src/ runs up the layers.
#
# Every header is included as "folder/X.h", so the include paths allow
# anything; this check is what holds the layers apart. A folder may include
# itself and the folders before it in LAYERS, never one after it, so no two
# folders can include each other. platform/sdl, the window side, includes only
# the platform, and only the app (the window loop) includes it.
#
#   cmake -DSOURCE_DIR=<src> [-DSTAMP=<file>] -P CheckIncludes.cmake

set(LAYERS platform core ui forest economy timers services minigames scenes app sim)

# The layer folder a path below src/ belongs to.
function(folder_of path out)
  if(path MATCHES "^platform/sdl/")
    set(${out} "platform/sdl" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Whether folder `from` may include folder `to`.
function(may_include from to out)
  set(allowed FALSE)
  if(from STREQUAL to)
    set(allowed TRUE)
  elseif(to STREQUAL "platform/sdl")
    if(from STREQUAL "app")
      set(allowed TRUE)
    endif()
  elseif(from STREQUAL "platform/sdl")
    if(to STREQUAL "platform")
      set(allowed TRUE)
    endif()
  else()
    list(FIND LAYERS "${from}" fromRank)
    list(FIND LAYERS "${to}" toRank)
    if(fromRank GREATER_EQUAL 0 AND toRank GREATER_EQUAL 0 AND NOT toRank GREATER fromRank)
      set(allowed TRUE)
    endif()
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(faults "")
foreach(file IN LISTS files)
  folder_of("${file}" from)
  if(NOT from STREQUAL "platform/sdl")
    list(FIND LAYERS "${from}" rank)
    if(rank LESS 0)
      list(APPEND faults "src/${file}: folder '${from}' has no place in the layers of cmake/CheckIncludes.cmake")
      continue()
    endif()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    folder_of("${included}" to)
    if(to STREQUAL "")
      list(APPEND faults "src/${file}: include \"${included}\" as \"folder/${included}\"")
      continue()
    endif()
    may_include("${from}" "${to}" allowed)
    if(NOT allowed)
      list(APPEND faults "src/${file}: ${from} must not include ${included} (${to} is not below ${from})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  list(JOIN LAYERS " < " order)
  message(FATAL_ERROR "Includes that run up the layers (${order}; platform/sdl for the app only):\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
