# SPDX-FileCopyrightText: 2026 TRV3 developers
# SPDX-License-Identifier: MIT
# cmake -DNM=<nm> -DDLLTOOL=<dlltool> -DIMPORT_LIBRARY=<libX.a> -DDLL=<X.dll> -DOUTPUT=<out.a>
#       -P MakeDelayLibrary.cmake
# A delay-load import library with the functions that MinGW's import library for the DLL names.
execute_process(COMMAND ${NM} --defined-only ${IMPORT_LIBRARY}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[0-9a-f]+ I __imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
set(exports "")
foreach(line IN LISTS imports)
  string(REGEX REPLACE "^[0-9a-f]+ I __imp_" "" symbol "${line}")
  list(APPEND exports "${symbol}")
endforeach()
list(REMOVE_DUPLICATES exports)
list(SORT exports)
if(NOT exports)
  message(FATAL_ERROR "${IMPORT_LIBRARY} names no function of ${DLL}")
endif()
list(JOIN exports "\n  " lines)
# Made in a folder of its own under the library's own name, and moved into place whole: dlltool
# names the library's symbols after the file it writes, which so holds no build path.
get_filename_component(dir ${OUTPUT} DIRECTORY)
get_filename_component(file ${OUTPUT} NAME)
set(work ${dir}/${file}.tmp)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/${DLL}.def "LIBRARY ${DLL}\nEXPORTS\n  ${lines}\n")
execute_process(COMMAND ${DLLTOOL} --input-def ${DLL}.def --dllname ${DLL} --output-delaylib ${file}
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${work}/${file} ${OUTPUT})
file(REMOVE_RECURSE ${work})
