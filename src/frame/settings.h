// Setting files: their formats, apart from the game state.
#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

// The most a setting file ("Speed.", "fontcfg.txt") may hold: the game writes a few hundred
// bytes; anything longer is damaged and read as no file at all.
constexpr std::size_t kSettingFileLimit = 16 * 1024;

// フォント設定読み込み raises it when "fontcfg.txt" is missing or too short; start-up
// catches it and opens the setup screen.
struct SettingsReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The values of "Speed." (speed class, challenge seen, game cleared), one code per line, as
// far as the file holds them: fewer than three means the file was cut short, and the values
// before the cut still count. Safe on any bytes.
std::vector<int> parseSpeedFile(std::string_view bytes);

struct FontSettings {
  int choice = 0;
  int offsetX = 0;
  int offsetY = 0;
};

// Reads the fields of "fontcfg.txt" (CP932 bytes): field 3 the font choice, fields 5 and 7
// the glyph shifts, each the whole number at the start of its field; shifts outside -10..10
// become 0. Nothing when the file holds fewer than seven fields. Safe on any bytes.
std::optional<FontSettings> parseFontSettings(std::string_view bytes);
