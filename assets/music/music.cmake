# Music: every piece is an ABC score here, baked by abc2midi into a standard MIDI
# file under the game's name for it, midi/<piece>.qzm.
find_program(ABC2MIDI_EXECUTABLE abc2midi REQUIRED)

# Names as the game asks for them; the case matters on a case-sensitive disk.
set(MUSIC_PIECES
  title Menu C_Select duel showdown
  office uncle fear outside flight mountain palacefl
  palace2 palacetop gambler
  lose1 lose2 gameover clear
  temple_n reward ending1 sorry staff)

set(music_dir ${CMAKE_CURRENT_LIST_DIR})
set(music_outputs "")
foreach(piece IN LISTS MUSIC_PIECES)
  set(src ${music_dir}/${piece}.abc)
  set(out ${GAME_DIR}/midi/${piece}.qzm)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/midi
    COMMAND ${CMAKE_COMMAND} -DABC2MIDI=${ABC2MIDI_EXECUTABLE} -DSRC=${src} -DOUT=${out}
            -P ${music_dir}/scripts/abc2qzm.cmake
    DEPENDS ${src} ${music_dir}/scripts/abc2qzm.cmake
    COMMENT "Music midi/${piece}.qzm"
    VERBATIM)
  list(APPEND music_outputs ${out})
endforeach()

add_custom_target(music DEPENDS ${music_outputs})
set_property(GLOBAL APPEND PROPERTY GAME_DATA_TARGETS music)
