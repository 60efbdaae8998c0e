# The translations: each po/<language>.po is checked and compiled by msgfmt into
# "locale\<language>\LC_MESSAGES\dicepalace.mo" of the game folder. msgfmt leaves fuzzy
# entries out, so the game shows their Japanese until someone confirms them.
find_program(MSGFMT msgfmt REQUIRED)
file(GLOB TRANSLATIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(CATALOGUES "")
foreach(po ${TRANSLATIONS})
  get_filename_component(language ${po} NAME_WE)
  set(mo ${GAME_DIR}/locale/${language}/LC_MESSAGES/dicepalace.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${language} translation"
    VERBATIM)
  list(APPEND CATALOGUES ${mo})
endforeach()
add_custom_target(translations DEPENDS ${CATALOGUES})
set_property(GLOBAL APPEND PROPERTY GAME_DATA_TARGETS translations)

# The translation template is made from the game's own tables:
#   build/po-template > po/dicepalace.pot
# and a content test fails while the file in po/ differs from what the tables say.
add_executable(po_template ${CMAKE_SOURCE_DIR}/tools/po_template.cpp)
target_link_libraries(po_template PRIVATE dicepalace_core)
set_target_properties(po_template PROPERTIES OUTPUT_NAME po-template RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
