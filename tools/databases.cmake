# The shipped databases, built by the host tools (native, or imported into a cross build).

set(PHRASE_FILES ${PROJECT_SOURCE_DIR}/data/phrases/tb1.txt
  ${PROJECT_SOURCE_DIR}/data/phrases/tb2.txt ${PROJECT_SOURCE_DIR}/data/phrases/tb3.txt)
set(PHRASE_DB ${NUDGEWELL_DIR}/nudgewell.nwd)
add_custom_command(
  OUTPUT ${PHRASE_DB}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${NUDGEWELL_DIR}
  COMMAND phrasedb ${PHRASE_DB} ${PHRASE_FILES}
  DEPENDS phrasedb ${PHRASE_FILES}
  COMMENT "Building the phrase database nudgewell.nwd"
  VERBATIM)
add_custom_target(nudgewell_db ALL DEPENDS ${PHRASE_DB})

set(QURAN_TSV ${PROJECT_SOURCE_DIR}/data/quran/verses.tsv)
set(QURAN_DB ${QURAN_DIR}/quran.qu)
add_custom_command(
  OUTPUT ${QURAN_DB}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QURAN_DIR}
  COMMAND qurandb ${QURAN_TSV} ${QURAN_DB}
  DEPENDS qurandb ${QURAN_TSV}
  COMMENT "Building the Quran database quran.qu"
  VERBATIM)
add_custom_target(quran_db ALL DEPENDS ${QURAN_DB})
