// Dialogue lines of the story, by scene and row.
#pragma once
#include <span>
#include <string>
#include <string_view>

struct GameState;

namespace dialogue {
// Rows of one scene (0..4), in order; an empty span for any other scene.
std::span<const std::string_view> scene(int n);
// The translations' key of a row: its place.
std::string rowContext(int scene, int row);
// Row `row` of scene `scene` in the player's language; empty for a row the table lacks.
std::string_view row(const GameState& g, int scene, int row);
}  // namespace dialogue
