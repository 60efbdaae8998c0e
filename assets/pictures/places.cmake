# Event pictures of places: python writes each scene as SVG, rsvg-convert bakes it
# into the game's picture file (PNG content under the game's own extension). The scenes
# with words in them (a sign, a caption) are drawn once more in English, to the same path
# under lang/en/.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(PLACES_SRC_DIR ${CMAKE_SOURCE_DIR}/assets/pictures/places)
set(PLACES_SVG_DIR ${CMAKE_BINARY_DIR}/svg/places)
set(PLACES_EN_DIR ${GAME_DIR}/lang/en/graphic/event)
file(MAKE_DIRECTORY ${PLACES_SVG_DIR} ${GAME_DIR}/graphic/event ${PLACES_SVG_DIR}/en ${PLACES_EN_DIR})

# Every scene shares the drawing kit and the character parts, so each picture
# depends on all of them.
file(GLOB PLACES_SOURCES CONFIGURE_DEPENDS
  ${PLACES_SRC_DIR}/*.py
  ${CMAKE_SOURCE_DIR}/assets/pictures/lib/*.py)

set(PLACES_NAMES
  outside night1 chrselect stage1 opening1 opening2 opening3 flight flight2
  palacefl1 palacefl2 palacefl3 palacefl4 palacefl5 palacefl6 palacefl7
  palacefl8 palacefl9 palacefl10 palacefl11 palacefl12 palacefl13 palacefl14
  palacein1)
# The scenes whose words are read on screen (each scene module's LETTERED).
set(PLACES_ENGLISH_NAMES outside opening1 opening2 opening3 palacefl2 palacefl3 palacefl13)

set(PLACES_OUTPUTS "")
foreach(name ${PLACES_NAMES})
  set(svg ${PLACES_SVG_DIR}/${name}.svg)
  set(out ${GAME_DIR}/graphic/event/${name}.qzj)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${PLACES_SRC_DIR}/gen.py ${name} ${svg}
    COMMAND ${RSVG_CONVERT} -f png -o ${out} ${svg}
    COMMAND pngrepack ${out} ${out}
    DEPENDS pngrepack ${PLACES_SOURCES}
    BYPRODUCTS ${svg}
    COMMENT "Drawing event picture ${name}"
    VERBATIM)
  list(APPEND PLACES_OUTPUTS ${out})
endforeach()

foreach(name ${PLACES_ENGLISH_NAMES})
  set(svg ${PLACES_SVG_DIR}/en/${name}.svg)
  set(out ${PLACES_EN_DIR}/${name}.qzj)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${PLACES_SRC_DIR}/gen.py --lang en ${name} ${svg}
    COMMAND ${RSVG_CONVERT} -f png -o ${out} ${svg}
    COMMAND pngrepack ${out} ${out}
    DEPENDS pngrepack ${PLACES_SOURCES}
    BYPRODUCTS ${svg}
    COMMENT "Drawing event picture ${name} (en)"
    VERBATIM)
  list(APPEND PLACES_OUTPUTS ${out})
endforeach()

add_custom_target(pictures_places DEPENDS ${PLACES_OUTPUTS})
set_property(GLOBAL APPEND PROPERTY GAME_DATA_TARGETS pictures_places)
