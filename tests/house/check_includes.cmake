cmake_minimum_required(VERSION 3.25)
# Every include of the player's sources points down the house: a folder includes only the
# headers of the folders it may use (the table below, from the design), never one of a
# folder above it or beside it. Run as
#   cmake -DSOURCE_DIR=<folder holding src/> -P check_includes.cmake
# It lists each include that points the wrong way and fails when there is one.

# Each folder and the folders it may use directly; what those may use, it may use too.
set(uses_platform "")
set(uses_common platform)
set(uses_model platform)
set(uses_startup model common platform)
set(uses_records model common platform)
set(uses_loading records startup)
set(uses_window loading)
set(uses_presentation window evaluation)
set(uses_navigation presentation)
set(uses_activation presentation)
set(uses_animation presentation)
set(uses_hover presentation)
set(uses_evaluation records startup)
set(uses_exercises presentation evaluation hover)
set(uses_accessories window)
set(uses_editor window records)
set(uses_drawing editor records)
set(uses_ballot accessories window loading)
set(folders platform common model startup records loading window presentation navigation
    activation animation hover evaluation exercises accessories editor drawing ballot)

# allowed_<folder>: the folder itself and everything below it.
foreach(folder IN LISTS folders)
  set(allowed ${folder})
  set(queue ${uses_${folder}})
  while(queue)
    list(POP_FRONT queue next)
    if(NOT next IN_LIST allowed)
      list(APPEND allowed ${next})
      list(APPEND queue ${uses_${next}})
    endif()
  endwhile()
  set(allowed_${folder} ${allowed})
endforeach()

set(wrong "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    get_filename_component(here "${source}" DIRECTORY)
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" name "${line}")
      # Resolved as the compiler does: beside the including file first, then from src/.
      if(EXISTS "${here}/${name}")
        get_filename_component(target "${here}/${name}" ABSOLUTE)
      elseif(EXISTS "${SOURCE_DIR}/src/${name}")
        get_filename_component(target "${SOURCE_DIR}/src/${name}" ABSOLUTE)
      else()
        continue()   # a generated header or one of a library
      endif()
      file(RELATIVE_PATH inside "${SOURCE_DIR}/src" "${target}")
      string(REGEX MATCH "^[^/]+" target_folder "${inside}")
      if(target_folder IN_LIST folders AND NOT target_folder IN_LIST allowed_${folder})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        list(APPEND wrong "${shown} includes ${inside}: ${folder} may not use ${target_folder}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong)
  list(JOIN wrong "\n  " listed)
  message(FATAL_ERROR "Includes that point up or across the house:\n  ${listed}")
endif()
message(STATUS "Every include points down the house.")
