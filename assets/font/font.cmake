# The bitmap glyph sheet "font\font." and its table "font\word_t.": rendered by our own tool
# from Motoya L Maruberi. The table covers JIS X 0208 level 1, the non-kanji rows, ASCII and
# every character the game's sources use, so the sheet is rebuilt whenever a source changes.
# The tool shares the game's own text encodings (one source file, not the whole game library).
add_executable(glyphgen ${CMAKE_SOURCE_DIR}/tools/glyphgen.cpp ${CMAKE_SOURCE_DIR}/src/platform/files/text_codec.cpp)
target_include_directories(glyphgen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(glyphgen PRIVATE -Wall -Wextra)
target_link_libraries(glyphgen PRIVATE PkgConfig::SDL2 PkgConfig::FONTCONFIG)

# glyphgen reads every file under src/ but hidden ones (editor leftovers), so each of them
# is a source of the sheet.
file(GLOB_RECURSE GLYPH_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*)
list(FILTER GLYPH_TEXT_SOURCES EXCLUDE REGEX "/\\.[^/]*$")
file(MAKE_DIRECTORY ${GAME_DIR}/font)

set(GLYPH_SHEET ${GAME_DIR}/font/font)
set(GLYPH_TABLE ${GAME_DIR}/font/word_t)
add_custom_command(
  OUTPUT ${GLYPH_SHEET} ${GLYPH_TABLE}
  COMMAND glyphgen MotoyaLMaru ${CMAKE_SOURCE_DIR}/src ${GLYPH_SHEET} ${GLYPH_TABLE}
  DEPENDS glyphgen ${GLYPH_TEXT_SOURCES}
  COMMENT "Rendering the glyph sheet and its table"
  VERBATIM)

add_custom_target(glyph_sheet DEPENDS ${GLYPH_SHEET} ${GLYPH_TABLE})
set_property(GLOBAL APPEND PROPERTY GAME_DATA_TARGETS glyph_sheet)
