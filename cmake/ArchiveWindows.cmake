# What a Windows user gets, made by cpack in the Windows build:
#   cpack -G ZIP   migrmmex-<version>-win64.zip: both programs, the template, LISEZMOI.txt and,
#                  with the wizard, Licences.txt (Qt's licence asks for it beside the program);
#   cpack -G NSIS  migrmmex-<version>-setup.exe, the French installer of the same files
#                  (packaging/windows/NSIS.template.in).
set(orvane_programmes migrmmex-cli)
if(TARGET migrmmex)
  list(APPEND orvane_programmes migrmmex)
endif()
install(TARGETS ${orvane_programmes} RUNTIME DESTINATION .)
install(FILES ${ORVANE_TEMPLATE} ${CMAKE_SOURCE_DIR}/packaging/windows/LISEZMOI.txt DESTINATION .)

if(TARGET migrmmex)
  set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/windows/Licences.txt)
  # The licences, in UTF-8 with CR LF: ours, Qt's notice, then the GNU
  # LGPL 3 and GPL 3 texts that Debian ships.
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/Licence.txt.in ${CMAKE_BINARY_DIR}/windows/Licence-utf8.txt @ONLY)
  set(orvane_licences ${CMAKE_BINARY_DIR}/windows/Licences.txt)
  # Made when configuring: cpack's configuration checks that the licence page's file exists.
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/packaging/windows/texte-windows.sh ${orvane_licences}
                          ${CMAKE_BINARY_DIR}/windows/Licence-utf8.txt /usr/share/common-licenses/LGPL-3
                          /usr/share/common-licenses/GPL-3
                  COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/windows/Licence.txt.in
                                                                ${CMAKE_SOURCE_DIR}/packaging/windows/texte-windows.sh)
  install(FILES ${orvane_licences} DESTINATION .)
endif()

set(CPACK_PACKAGE_NAME migrmmex)
set(CPACK_PACKAGE_VENDOR Kelvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME migrmmex-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})

# The installer: its own template (French only, current user or all users, « Ouvrir avec »).
set(CPACK_MODULE_PATH ${CMAKE_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME "Migration Money Manager EX vers Orvane")
set(CPACK_PACKAGE_INSTALL_DIRECTORY migrmmex)
set(CPACK_NSIS_MUI_ICON ${ORVANE_ICONE_ICO})
if(TARGET migrmmex)
  set(CPACK_ORVANE_ASSISTANT ON)
else()
  set(CPACK_ORVANE_ASSISTANT OFF)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/windows/CPackWindows.cmake)
include(CPack)
