// Scenario and events: the step engine, the story events, the transitions, the staff roll.
#pragma once
#include <set>
#include <string>

#include "frame/game_state.h"

// Dispatchers: one step of the running story event (the event mode)...
void シナリオ処理(GameState& g);
// ...and one step of the running transition (the transition mode).
void シナリオ処理2(GameState& g);
// What a story step waits for under a dialogue row in the message window (the moment a player
// reads): a key, or a key or the end of the piece; none when no row waits. The player's menu's
// auto-advance and history shortcut look for it.
enum class RowWait { none, key, keyOrMusicEnd };
RowWait waitingOnRow(const GameState& g);
// Game names ("graphic\event\...", "midi\...") of every picture and piece the story events,
// the transitions and the spoiler guard name, read from their tables.
std::set<std::string> namedMedia();

// Staff roll.
// The translations' key of the staff roll's lines.
extern const char* const kStaffRollPlace;
// The staff roll's rows (credit data): its lines with the blank rows between its groups,
// ending in the marker "*".
const std::vector<std::string>& クレジットデータ();
// Starts the staff roll over the picture in buffer2 (staff display, first).
void スタッフ表示初期(GameState& g);
// The staff roll's tick (the staff roll's mode): a new line every 32 pixels, else one pixel of
// scroll; at the end marker, a key or the music's end leads to the transition out of the roll.
void スタッフ表示中(GameState& g);
