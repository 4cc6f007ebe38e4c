# SPDX-FileCopyrightText: 2026 TRV3 developers
# SPDX-License-Identifier: MIT
# Read by cpack before it packages: CPack sets every time in the package to SOURCE_DATE_EPOCH
# when that is set, and here it is set, unless the caller did, to the time of the last commit of
# the source, so that two builds of one commit give the same package whenever they are made.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_TRV3_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  else()
    message(WARNING "no SOURCE_DATE_EPOCH and no commit to take it from: the package's times "
                    "are the build's")
  endif()
endif()
