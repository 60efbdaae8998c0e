# Pictures of the game's own screens: the sprite sheets of the duel, menu, character
# and rule screens, the notice card and the title picture. Python writes SVG, and
# rsvg-convert bakes it into the game's file (PNG content under the game's extension).
# Those with words are drawn once more in English, to the same path under lang/en/ (the
# game takes the Japanese file where a language has none).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(UI_SRC_DIR ${CMAKE_SOURCE_DIR}/assets/pictures/ui)
set(UI_SVG_DIR ${CMAKE_BINARY_DIR}/svg/ui)
set(UI_EN_DIR ${GAME_DIR}/lang/en)
file(MAKE_DIRECTORY ${UI_SVG_DIR} ${GAME_DIR}/charact ${GAME_DIR}/graphic/event
     ${UI_SVG_DIR}/en ${UI_EN_DIR}/charact ${UI_EN_DIR}/graphic/event)

file(GLOB UI_KIT CONFIGURE_DEPENDS ${UI_SRC_DIR}/svgkit.py ${CMAKE_SOURCE_DIR}/assets/pictures/lib/palette.py
     ${CMAKE_SOURCE_DIR}/assets/pictures/lib/lettering.py)
file(GLOB UI_PEOPLE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/lib/*.py)

set(UI_OUTPUTS "")

# ui_picture(<generator> <name> <output file> [LANG <code>] [DEPENDS <extra sources...>])
# Without LANG the picture is lettered in Japanese.
function(ui_picture generator name out)
  cmake_parse_arguments(PIC "" "LANG" "DEPENDS" ${ARGN})
  if(PIC_LANG)
    set(svg ${UI_SVG_DIR}/${PIC_LANG}/${name}.svg)
    set(lang_option --lang ${PIC_LANG})
    set(what "${name} (${PIC_LANG})")
  else()
    set(svg ${UI_SVG_DIR}/${name}.svg)
    set(lang_option "")
    set(what ${name})
  endif()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
            ${Python3_EXECUTABLE} ${UI_SRC_DIR}/${generator} ${lang_option} ${name} ${svg}
    COMMAND ${RSVG_CONVERT} -f png -o ${out} ${svg}
    COMMAND pngrepack ${out} ${out}
    DEPENDS pngrepack ${UI_SRC_DIR}/${generator} ${UI_KIT} ${PIC_DEPENDS}
    BYPRODUCTS ${svg}
    COMMENT "Drawing screen picture ${what}"
    VERBATIM)
  set(UI_OUTPUTS ${UI_OUTPUTS} ${out} PARENT_SCOPE)
endfunction()

foreach(sheet treasure_c judgement G_Start win R_Select mode menu C_selectt C_selects)
  ui_picture(sheets.py ${sheet} ${GAME_DIR}/charact/${sheet}.qzg)
endforeach()
ui_picture(events.py author ${GAME_DIR}/graphic/event/author.qzg)
ui_picture(title.py title ${GAME_DIR}/graphic/event/title.qzj DEPENDS ${UI_PEOPLE})

# In English: every sheet but the treasure boxes, which carry no words.
foreach(sheet judgement G_Start win R_Select mode menu C_selectt C_selects)
  ui_picture(sheets.py ${sheet} ${UI_EN_DIR}/charact/${sheet}.qzg LANG en)
endforeach()
ui_picture(events.py author ${UI_EN_DIR}/graphic/event/author.qzg LANG en)
ui_picture(title.py title ${UI_EN_DIR}/graphic/event/title.qzj LANG en DEPENDS ${UI_PEOPLE})

# The desktop and window icon: SVG for the scalable theme folder, PNG at the usual theme
# sizes, and one in the game folder for the window.
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(ICON_SIZES 16 24 32 48 64 128 256 512)
set(icon_outputs ${ICON_DIR}/dicepalace.svg ${GAME_DIR}/icon.png)
set(icon_commands "")
foreach(size ${ICON_SIZES})
  list(APPEND icon_outputs ${ICON_DIR}/${size}/dicepalace.png)
  list(APPEND icon_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_DIR}/${size}
       COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -f png -o ${ICON_DIR}/${size}/dicepalace.png ${ICON_DIR}/dicepalace.svg)
endforeach()
add_custom_command(
  OUTPUT ${icon_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_DIR}
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
          ${Python3_EXECUTABLE} ${UI_SRC_DIR}/icon.py ${ICON_DIR}/dicepalace.svg
  ${icon_commands}
  COMMAND ${CMAKE_COMMAND} -E copy ${ICON_DIR}/128/dicepalace.png ${GAME_DIR}/icon.png
  DEPENDS ${UI_SRC_DIR}/icon.py ${UI_SRC_DIR}/sheets.py ${UI_KIT}
  COMMENT "Drawing the icon"
  VERBATIM)
list(APPEND UI_OUTPUTS ${icon_outputs})

add_custom_target(pictures_ui DEPENDS ${UI_OUTPUTS})
set_property(GLOBAL APPEND PROPERTY GAME_DATA_TARGETS pictures_ui)
