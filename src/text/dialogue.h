// Dialogue lines of the story, by scene and row.
#pragma once
#include <span>
#include <string_view>
namespace dialogue {
// Rows of one scene (0..4), in order; an empty span for any other scene.
std::span<const std::string_view> scene(int n);
}  // namespace dialogue
