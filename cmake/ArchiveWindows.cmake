# The Windows archive of the batch converter: cpack -G ZIP in the Windows build gives
# migrmmex-cli-<version>-win64.zip with the program, the template and a short French README.
install(TARGETS migrmmex-cli RUNTIME DESTINATION .)
install(FILES ${ORVANE_TEMPLATE} ${CMAKE_SOURCE_DIR}/packaging/windows/LISEZMOI.txt DESTINATION .)

set(CPACK_PACKAGE_NAME migrmmex-cli)
set(CPACK_PACKAGE_VENDOR Kelvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME migrmmex-cli-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
