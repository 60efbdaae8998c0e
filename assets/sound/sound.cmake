# Sound effects: every se/<name>.wav is synthesised with sox from the recipe
# recipes/<name>.sh, then brought to the common loudness by render.py.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(SOX_EXECUTABLE sox REQUIRED)

set(SE_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/sound)
file(GLOB SE_RECIPES CONFIGURE_DEPENDS ${SE_SOURCE_DIR}/recipes/*.sh)
set(SE_OUTPUTS "")
foreach(se_recipe ${SE_RECIPES})
  get_filename_component(se_name ${se_recipe} NAME_WE)
  set(se_out ${GAME_DIR}/se/${se_name}.wav)
  add_custom_command(
    OUTPUT ${se_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/se
    COMMAND ${Python3_EXECUTABLE} ${SE_SOURCE_DIR}/render.py ${SE_SOURCE_DIR}/lib.sh ${se_recipe} ${se_out}
    DEPENDS ${se_recipe} ${SE_SOURCE_DIR}/lib.sh ${SE_SOURCE_DIR}/render.py
    COMMENT "Sound effect se/${se_name}.wav"
    VERBATIM)
  list(APPEND SE_OUTPUTS ${se_out})
endforeach()

add_custom_target(sound_effects DEPENDS ${SE_OUTPUTS})
set_property(GLOBAL APPEND PROPERTY GAME_DATA_TARGETS sound_effects)
