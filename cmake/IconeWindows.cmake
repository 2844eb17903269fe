# The programs' icon for Windows, rendered from the SVG artwork on the build machine: seven
# sizes in one ICO, linked into each program as its first icon resource (Explorer, the taskbar,
# the installer's shortcut and its own icon show it).
find_program(ORVANE_RSVG rsvg-convert REQUIRED)
find_program(ORVANE_ICOTOOL icotool REQUIRED)
set(orvane_images_dir ${CMAKE_BINARY_DIR}/images)
set(ORVANE_ICONE_ICO ${orvane_images_dir}/icone.ico)
set(orvane_icones)
foreach(taille 16 24 32 48 64 128 256)
  set(png ${orvane_images_dir}/icone-${taille}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${ORVANE_RSVG} --width=${taille} --height=${taille} --format=png --output=${png}
            ${CMAKE_SOURCE_DIR}/src/resources/images/icone.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/src/resources/images/icone.svg)
  list(APPEND orvane_icones ${png})
endforeach()
add_custom_command(OUTPUT ${ORVANE_ICONE_ICO}
  COMMAND ${ORVANE_ICOTOOL} --create --output=${ORVANE_ICONE_ICO} ${orvane_icones}
  DEPENDS ${orvane_icones}
  COMMENT "Icône icone.ico")
file(CONFIGURE OUTPUT ${orvane_images_dir}/IconeProgramme.rc
  CONTENT "// The program's icon, shown by Explorer, the taskbar and the installer's shortcuts.\nIDI_ICON1 ICON \"${ORVANE_ICONE_ICO}\"\n")
set_source_files_properties(${orvane_images_dir}/IconeProgramme.rc PROPERTIES OBJECT_DEPENDS ${ORVANE_ICONE_ICO})
set(ORVANE_ICONE_RC ${orvane_images_dir}/IconeProgramme.rc)

