# Read by cpack for each generator: the installer has a name of its own and no top folder.
if(CPACK_GENERATOR STREQUAL "NSIS")
  if(NOT CPACK_ORVANE_ASSISTANT)
    message(FATAL_ERROR "Le programme d'installation installe l'assistant migrmmex.exe, qui n'est pas construit : "
                        "Qt pour Windows manque (scripts/deps --windows).")
  endif()
  set(CPACK_PACKAGE_FILE_NAME "migrmmex-${CPACK_PACKAGE_VERSION}-setup")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
