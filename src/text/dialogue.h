// Dialogue lines of the story, by scene and row.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "frame/ids.h"

struct GameState;

namespace dialogue {
// Rows of one scene, in order; an empty span for a number that names no scene.
std::span<const std::string_view> scene(Scene n);
// The translations' key of a row: its place, with the scene's number.
std::string rowContext(Scene scene, int row);
// Row `row` of scene `scene` in the player's language; empty for a row the table lacks.
std::string_view row(const GameState& g, Scene scene, int row);
}  // namespace dialogue
