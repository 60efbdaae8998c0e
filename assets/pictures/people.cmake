# Pictures of the cast: the duel faces sheet and the event pictures where the
# siblings, the master and his staff appear. Python writes each one as SVG from the
# shared character parts, rsvg-convert bakes it into the game's file (PNG content
# under the game's own extension). The pictures with words in them (the deed's heading,
# the temple's plaque) are drawn once more in English, to the same path under lang/en/.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(PEOPLE_SRC_DIR ${CMAKE_SOURCE_DIR}/assets/pictures/people)
set(PEOPLE_SVG_DIR ${CMAKE_BINARY_DIR}/svg/people)
set(PEOPLE_EN_DIR ${GAME_DIR}/lang/en/graphic/event)
file(MAKE_DIRECTORY ${PEOPLE_SVG_DIR} ${GAME_DIR}/graphic/event ${GAME_DIR}/charact
     ${PEOPLE_SVG_DIR}/en ${PEOPLE_EN_DIR})

# Every picture is drawn from the character parts, the props and the backdrops, so
# each depends on all the generator sources.
file(GLOB PEOPLE_SOURCES CONFIGURE_DEPENDS
  ${PEOPLE_SRC_DIR}/*.py
  ${CMAKE_SOURCE_DIR}/assets/pictures/lib/*.py)
list(FILTER PEOPLE_SOURCES EXCLUDE REGEX "/cut_check\\.py$")

set(PEOPLE_EVENT_NAMES
  palacetop1
  gambler1 gambler2 gambler3 gambler4 gambler5 gambler6 gambler7 gambler8 gambler9
  gambler10 gambler11 gambler12 gambler13 gambler14 gambler15 gambler16 gambler17
  gambler18 gambler19 gambler20 gambler21 gambler22 gambler23 gambler24 gambler25
  gambler26 gambler27 gambler28
  forfeiture forfeiture2
  vault1 vault2 vault3 vault4 vault5 vault6 vault7 vault8
  temple1 temple2 temple3
  final1 final2 final3 final4 final5)
# The pictures whose words are read on screen (events.LETTERED).
set(PEOPLE_ENGLISH_NAMES gambler5 gambler25 gambler27 vault7 temple2 temple3)

set(PEOPLE_OUTPUTS "")

# people_picture(<name> <output file> [<language>]): Japanese unless a language is given.
function(people_picture name out)
  if(ARGC GREATER 2)
    set(svg_dir ${PEOPLE_SVG_DIR}/${ARGV2})
    set(lang_option --lang ${ARGV2})
    set(what "${name} (${ARGV2})")
  else()
    set(svg_dir ${PEOPLE_SVG_DIR})
    set(lang_option "")
    set(what ${name})
  endif()
  set(svg ${svg_dir}/${name}.svg)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
            ${Python3_EXECUTABLE} ${PEOPLE_SRC_DIR}/gen.py ${lang_option} ${svg_dir} ${name}
    COMMAND ${RSVG_CONVERT} -f png -o ${out} ${svg}
    COMMAND pngrepack ${out} ${out}
    DEPENDS pngrepack ${PEOPLE_SOURCES}
    BYPRODUCTS ${svg}
    COMMENT "Drawing ${what}"
    VERBATIM)
  set(PEOPLE_OUTPUTS ${PEOPLE_OUTPUTS} ${out} PARENT_SCOPE)
endfunction()

foreach(name ${PEOPLE_EVENT_NAMES})
  people_picture(${name} ${GAME_DIR}/graphic/event/${name}.qzj)
endforeach()
people_picture(faces ${GAME_DIR}/charact/faces.qzg)
foreach(name ${PEOPLE_ENGLISH_NAMES})
  people_picture(${name} ${PEOPLE_EN_DIR}/${name}.qzj en)
endforeach()

add_custom_target(pictures_people DEPENDS ${PEOPLE_OUTPUTS})
set_property(GLOBAL APPEND PROPERTY GAME_DATA_TARGETS pictures_people)

# The Gambler never ends in a cut edge floating in a picture: see the script.
add_test(NAME pictures_gambler_cut_edges
         COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
                 ${Python3_EXECUTABLE} ${PEOPLE_SRC_DIR}/cut_check.py ${RSVG_CONVERT})
