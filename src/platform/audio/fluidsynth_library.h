// FluidSynth opened at run time, the first time music needs it, instead of linked: the library
// and the score of libraries it brings would otherwise load with every start of the program,
// headless replays and tests included, which never play music.
#pragma once
#include <fluidsynth.h>

#include <optional>
#include <string>

namespace platform {

// The one library name: the soname of the package the game depends on.
inline constexpr const char* kFluidSynthLibrary = "libfluidsynth.so.3";

// Every FluidSynth function the game calls, as (member, the library's name for it). Each
// member has the type of the header's declaration, so a call through the table is checked as
// a direct call would be.
#define DICEPALACE_FLUIDSYNTH_FUNCTIONS(X)                            \
  X(set_log_function, fluid_set_log_function)                         \
  X(new_settings, new_fluid_settings)                                 \
  X(delete_settings, delete_fluid_settings)                           \
  X(settings_setint, fluid_settings_setint)                           \
  X(settings_setnum, fluid_settings_setnum)                           \
  X(new_synth, new_fluid_synth)                                       \
  X(delete_synth, delete_fluid_synth)                                 \
  X(new_defsfloader, new_fluid_defsfloader)                           \
  X(sfloader_set_callbacks, fluid_sfloader_set_callbacks)             \
  X(synth_add_sfloader, fluid_synth_add_sfloader)                     \
  X(synth_sfload, fluid_synth_sfload)                                 \
  X(synth_program_select, fluid_synth_program_select)                 \
  X(synth_unset_program, fluid_synth_unset_program)                   \
  X(synth_noteon, fluid_synth_noteon)                                 \
  X(synth_noteoff, fluid_synth_noteoff)                               \
  X(synth_key_pressure, fluid_synth_key_pressure)                     \
  X(synth_cc, fluid_synth_cc)                                         \
  X(synth_bank_select, fluid_synth_bank_select)                       \
  X(synth_program_change, fluid_synth_program_change)                 \
  X(synth_channel_pressure, fluid_synth_channel_pressure)             \
  X(synth_pitch_bend, fluid_synth_pitch_bend)                         \
  X(synth_sysex, fluid_synth_sysex)                                   \
  X(synth_all_notes_off, fluid_synth_all_notes_off)                   \
  X(synth_all_sounds_off, fluid_synth_all_sounds_off)                 \
  X(synth_get_active_voice_count, fluid_synth_get_active_voice_count) \
  X(synth_write_float, fluid_synth_write_float)

struct FluidSynth {
#define DICEPALACE_FLUIDSYNTH_MEMBER(member, symbol) decltype(&::symbol) member = nullptr;
  DICEPALACE_FLUIDSYNTH_FUNCTIONS(DICEPALACE_FLUIDSYNTH_MEMBER)
#undef DICEPALACE_FLUIDSYNTH_MEMBER
};

// What opening a FluidSynth library gave: every function of the table, or none and why.
struct FluidSynthLoad {
  std::optional<FluidSynth> functions;
  std::string error;  // without functions: names the library and says what the loader said
};

// Opens `library` (its functions bound at once, its symbols kept to itself) and resolves the
// whole table from it; a library that lacks any function is closed again and gives none. A
// library that loads stays loaded for the rest of the process. Tests name one that fails.
FluidSynthLoad openFluidSynth(const char* library);

// kFluidSynthLibrary, opened by the first call (on whichever thread makes it; the others wait
// for it) and the same answer ever after. Opening it takes milliseconds and some 25 libraries
// of its own: call it where the synthesizer is made, never on the way to the first frame.
const FluidSynthLoad& fluidSynth();

}  // namespace platform
