# Writes a text file from its source at build time (a manual page, the package's changelog):
# the version, the date and the template's installed path filled in, then compressed as
# Debian wants it (gzip -9n: no name, no time stamp).
# Variables: SOURCE, SORTIE (the .gz to write), VERSION, CHEMIN_MODELE.
string(TIMESTAMP DATE_MANUEL "%Y-%m-%d" UTC)
set(PROJECT_VERSION ${VERSION})
get_filename_component(nom ${SORTIE} NAME_WLE)
get_filename_component(dossier ${SORTIE} DIRECTORY)
file(MAKE_DIRECTORY ${dossier})
configure_file(${SOURCE} ${dossier}/${nom} @ONLY)
execute_process(COMMAND gzip -9nf ${dossier}/${nom} RESULT_VARIABLE resultat)
if(NOT resultat EQUAL 0)
  message(FATAL_ERROR "gzip n'a pas pu compresser ${dossier}/${nom}")
endif()
