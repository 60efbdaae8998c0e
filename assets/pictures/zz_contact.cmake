# One sheet with every picture of the game folder and its name, to look over the art
# in one go: ${CMAKE_BINARY_DIR}/contact_sheet.png; and one of the English pictures, each
# beside the Japanese one it replaces: ${CMAKE_BINARY_DIR}/contact_sheet_en.png.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(MONTAGE montage REQUIRED)

# Always considered; the script itself skips montage when nothing changed.
add_custom_target(contact_sheet ALL
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
          ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/assets/pictures/ui/contact.py
          ${GAME_DIR} ${CMAKE_BINARY_DIR}/contact_sheet.png
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
          ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/assets/pictures/ui/contact.py
          ${GAME_DIR} ${CMAKE_BINARY_DIR}/contact_sheet_en.png en
  BYPRODUCTS ${CMAKE_BINARY_DIR}/contact_sheet.png ${CMAKE_BINARY_DIR}/contact_sheet_en.png
  COMMENT "Contact sheets of the game's pictures"
  VERBATIM)
# Made by every full build, yet no part of the game's data: playing never waits for it.

# The picture targets come from fragments that may be missing or included later, so
# the sheet is tied to them once the whole tree has been read.
function(contact_sheet_after_pictures)
  foreach(t pictures_ui pictures_places pictures_people)
    if(TARGET ${t})
      add_dependencies(contact_sheet ${t})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL contact_sheet_after_pictures)
