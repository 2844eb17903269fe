# SQLite for Windows: the amalgamation of the release the Linux build links, made from Debian's
# sqlite3 source package by scripts/deps --windows, compiled with Debian's options.
enable_language(C)

if(NOT ORVANE_SQLITE_SOURCE)
  execute_process(COMMAND dpkg-query -W -f=\${Version} libsqlite3-dev
    OUTPUT_VARIABLE orvane_sqlite_version RESULT_VARIABLE orvane_sqlite_code ERROR_QUIET)
  if(orvane_sqlite_code EQUAL 0)
    set(ORVANE_SQLITE_SOURCE ${CMAKE_SOURCE_DIR}/.cache/windows/sqlite-${orvane_sqlite_version})
  endif()
endif()
set(ORVANE_SQLITE_SOURCE "${ORVANE_SQLITE_SOURCE}" CACHE PATH
  "Folder holding the SQLite amalgamation (sqlite3.c, sqlite3.h) for the Windows build")
if(NOT EXISTS ${ORVANE_SQLITE_SOURCE}/sqlite3.c OR NOT EXISTS ${ORVANE_SQLITE_SOURCE}/sqlite3.h)
  message(FATAL_ERROR "SQLite's amalgamation is missing in '${ORVANE_SQLITE_SOURCE}': run scripts/deps --windows, "
                      "or give its folder with -DORVANE_SQLITE_SOURCE=...")
endif()

add_library(orvane_sqlite3 STATIC ${ORVANE_SQLITE_SOURCE}/sqlite3.c)
target_include_directories(orvane_sqlite3 SYSTEM PUBLIC ${ORVANE_SQLITE_SOURCE})
# Not our code: its warnings are not ours to fix, and its debug information (the largest part
# of the build's time) is not needed.
target_compile_options(orvane_sqlite3 PRIVATE -w -g0)
if(EXISTS ${ORVANE_SQLITE_SOURCE}/options.txt)
  file(STRINGS ${ORVANE_SQLITE_SOURCE}/options.txt orvane_sqlite_options)
  target_compile_definitions(orvane_sqlite3 PRIVATE ${orvane_sqlite_options})
else()
  target_compile_definitions(orvane_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_USE_URI=1)
endif()
