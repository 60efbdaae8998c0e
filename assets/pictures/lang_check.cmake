# The English pictures against the Japanese ones they stand in for: every picture with
# words has one, of the same size, lettered in English only; see the script.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

add_test(NAME pictures_english_editions
         COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
                 ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/assets/pictures/lang_check.py
                 ${GAME_DIR} ${CMAKE_BINARY_DIR}/svg ${RSVG_CONVERT})
