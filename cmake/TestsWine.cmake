# Tests of the Windows build run under Wine. The registry values that the system layer's tests
# read back are written by Wine's own "reg" before them and removed after.
set(orvane_cle_essai "HKCU\\Software\\Kelvra\\Essai migrmmex\\Données")
add_test(NAME systeme.EcritRegistre COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} reg add "${orvane_cle_essai}"
  /v "Dossier été" /t REG_SZ /d "C:\\Users\\Zoé\\Mes documents" /f)
add_test(NAME systeme.EcritRegistreNombre COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} reg add "${orvane_cle_essai}"
  /v "Nombre" /t REG_DWORD /d 42 /f)
add_test(NAME systeme.EffaceRegistre COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} reg delete
  "HKCU\\Software\\Kelvra\\Essai migrmmex" /f)
set_tests_properties(systeme.EcritRegistre systeme.EcritRegistreNombre PROPERTIES FIXTURES_SETUP registre_wine)
set_tests_properties(systeme.EffaceRegistre PROPERTIES FIXTURES_CLEANUP registre_wine)

# The installer: made by cpack, installed, tried and uninstalled in a Wine prefix of its own.
if(TARGET migrmmex)
  add_test(NAME installateur.nsis
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/windows/essai-installateur.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(installateur.nsis PROPERTIES LABELS installateur TIMEOUT 900)
endif()
