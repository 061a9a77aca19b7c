# The module's translations, compiled into nuvra_app as Qt resources under ":/i18n/".
#
# - `update_translations` (lupdate) extracts every text of the module's C++ and QML into
#   translations/nuvra_en.ts (the English source texts, for translators to start from) and
#   updates the shipped languages' files, translations/nuvra_<language>.ts.
# - Each shipped language is compiled (lrelease) to nuvra_<language>.qm. English is the source
#   language: nothing is loaded for it.
# - The pseudo locale "en_XA" is made at build time from the current sources (lupdate, then
#   scripts/pseudo-translate, then lrelease): every text bracketed and about 1.7 times as long.
#
# Included from app/CMakeLists.txt, so that the generated files and nuvra_app share a folder.

# Languages shipped with the module, besides English: translations/nuvra_<language>.ts.
set(NUVRA_SHIPPED_LANGUAGES)

find_package(Qt6 6.4 QUIET COMPONENTS LinguistTools)
find_package(Python3 QUIET COMPONENTS Interpreter)
if(NOT TARGET Qt6::lupdate OR NOT TARGET Qt6::lrelease)
  message(STATUS "Qt's Linguist tools were not found (Debian: qt6-l10n-tools, qt6-tools-dev): "
                 "the module is built without translations and update_translations is left out")
  return()
endif()

set(nuvra_text_sources)
foreach(layer IN ITEMS api bridge theme media data ui features app)
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/*.cpp
       ${PROJECT_SOURCE_DIR}/${layer}/*.h ${PROJECT_SOURCE_DIR}/${layer}/*.qml)
  list(APPEND nuvra_text_sources ${layer_sources})
endforeach()

set(nuvra_ts_files ${PROJECT_SOURCE_DIR}/translations/nuvra_en.ts)
foreach(language IN LISTS NUVRA_SHIPPED_LANGUAGES)
  list(APPEND nuvra_ts_files ${PROJECT_SOURCE_DIR}/translations/nuvra_${language}.ts)
endforeach()
qt_add_lupdate(nuvra_app TS_FILES ${nuvra_ts_files} SOURCES ${nuvra_text_sources}
               INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}
               OPTIONS -source-language en_US -locations relative -no-obsolete -silent)

set(nuvra_qm_files)
if(NUVRA_SHIPPED_LANGUAGES)
  list(REMOVE_AT nuvra_ts_files 0)
  set_source_files_properties(${nuvra_ts_files} PROPERTIES OUTPUT_LOCATION
                              ${CMAKE_CURRENT_BINARY_DIR}/i18n)
  qt_add_lrelease(nuvra_app TS_FILES ${nuvra_ts_files} QM_FILES_OUTPUT_VARIABLE nuvra_qm_files)
endif()

if(Python3_Interpreter_FOUND)
  set(i18n_dir ${CMAKE_CURRENT_BINARY_DIR}/i18n)
  set(extracted ${i18n_dir}/nuvra_extracted.ts)
  set(pseudo_ts ${i18n_dir}/nuvra_en_XA.ts)
  set(pseudo_qm ${i18n_dir}/nuvra_en_XA.qm)
  set(source_list ${i18n_dir}/sources.lst)
  list(JOIN nuvra_text_sources "\n" source_lines)
  file(GENERATE OUTPUT ${source_list} CONTENT "${source_lines}\n")
  add_custom_command(OUTPUT ${pseudo_qm}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${extracted}
    COMMAND Qt6::lupdate -silent -locations none -source-language en_US -target-language en_XA
            -I ${PROJECT_SOURCE_DIR} @${source_list} -ts ${extracted}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/pseudo-translate ${extracted}
            ${pseudo_ts} --language en_XA
    COMMAND Qt6::lrelease -silent ${pseudo_ts} -qm ${pseudo_qm}
    DEPENDS ${nuvra_text_sources} ${source_list} ${PROJECT_SOURCE_DIR}/scripts/pseudo-translate
    COMMENT "Pseudo-translating the module's texts (en_XA)"
    VERBATIM)
  list(APPEND nuvra_qm_files ${pseudo_qm})
  # The tests of the pseudo locale are built only with it.
  set_property(GLOBAL PROPERTY NUVRA_PSEUDO_LOCALE ON)
else()
  message(STATUS "No Python 3: the pseudo locale en_XA is left out")
endif()

if(nuvra_qm_files)
  set_source_files_properties(${nuvra_qm_files} PROPERTIES GENERATED TRUE)
  qt_add_resources(nuvra_app "nuvra_translations"
    PREFIX "/i18n"
    BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
    FILES ${nuvra_qm_files})
endif()
