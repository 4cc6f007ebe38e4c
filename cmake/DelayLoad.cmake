# SPDX-FileCopyrightText: 2026 TRV3 developers
# SPDX-License-Identifier: MIT
# Delay-loading for the Windows build: a DLL that is not one of Windows' KnownDLLs is looked for
# beside the executable first, so a DLL of that name planted there (a zip unpacked into Downloads)
# would run inside the program if the loader brought it in at start. Imported through a
# delay-load library instead, such a DLL is loaded only when the program first calls into it,
# which it does only after its entry point has restricted the search to System32
# (SetDefaultDllDirectories).
#
# trv3_delay_load(<target> <dll names>...) makes, at build time, for each name a delay-load
# import library from MinGW's own import library (the same exports, through dlltool) and puts its
# folder first on the target's library path: every -l<name> of the link, Qt's included, then
# finds the delay-load one.
function(trv3_delay_load target)
  find_program(TRV3_DLLTOOL NAMES x86_64-w64-mingw32-dlltool dlltool REQUIRED)
  if(NOT CMAKE_NM)
    message(FATAL_ERROR "delay-loading needs nm for the target (CMAKE_NM)")
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/delayload)
  set(libraries "")
  foreach(dll IN LISTS ARGN)
    string(TOLOWER "${dll}" name)
    find_file(TRV3_IMPORT_LIBRARY_${name} lib${name}.a REQUIRED
              PATHS ${CMAKE_FIND_ROOT_PATH} PATH_SUFFIXES lib NO_DEFAULT_PATH)
    add_custom_command(OUTPUT ${dir}/lib${name}.a
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${TRV3_DLLTOOL}
              -DIMPORT_LIBRARY=${TRV3_IMPORT_LIBRARY_${name}} -DDLL=${name}.dll
              -DOUTPUT=${dir}/lib${name}.a -P ${PROJECT_SOURCE_DIR}/cmake/MakeDelayLibrary.cmake
      DEPENDS ${TRV3_IMPORT_LIBRARY_${name}} ${PROJECT_SOURCE_DIR}/cmake/MakeDelayLibrary.cmake
      COMMENT "Delay-load import library for ${name}.dll"
      VERBATIM)
    list(APPEND libraries ${dir}/lib${name}.a)
  endforeach()
  add_custom_target(${target}_delayload DEPENDS ${libraries})
  add_dependencies(${target} ${target}_delayload)
  # Named relative to the build folder where Ninja links (the Windows build's generator): GNU ld
  # orders import sections of equal names by the name of their file, so an absolute folder would
  # order them differently in another folder, and the executable would not be the same bytes.
  file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR} ${dir})
  if(CMAKE_GENERATOR MATCHES "Ninja")
    target_link_options(${target} BEFORE PRIVATE -L${relative})
  else()
    target_link_directories(${target} BEFORE PRIVATE ${dir})
  endif()
  # Named once more, so that a library on the link line that is not asked for by name still
  # finds its delay-load import.
  target_link_libraries(${target} PRIVATE ${libraries})
endfunction()
