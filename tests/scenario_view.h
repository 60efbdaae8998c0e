// What the window shows of the story screens and menus, and which piece of music plays.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "frame/frame.h"
#include "platform/audio/media_recording.h"
#include "platform/pictures/pictures.h"
#include "support/test_game.h"
#include "text/text.h"

namespace scenario_testing {

using platform::Pixel;
using platform::Surface;
using testing_support::TestGame;
using testing_support::TestGameOptions;

constexpr Pixel kBlack = 0;
constexpr Pixel kWhite = 0xFFFFFF;

// The effects a screen plays, as the recording media names them.
using Effects = std::vector<std::string>;
inline const std::string kSelect = "se\\select.wav";
inline const std::string kDecision = "se\\Decision.wav";

inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A picture of the build's game folder, as the game loads it.
inline Surface picture(std::string_view gameName) {
  Surface s;
  const platform::Message error = platform::loadPicture(platform::GameFolder(GAME_DIR).map(gameName), s);
  EXPECT_EQ(error.english, "") << gameName;
  return s;
}

// The piece that plays: the file name of the piece in midi\ whose bytes the temporary copy
// holds, or "" when no piece is open. Pieces differ from each other (the content checks
// see to it), so the bytes name the piece.
inline std::string playingPiece(TestGame& t) {
  if (!t.g().musicPlaying) return "";
  const std::filesystem::path copy = t.folder.path() / "midi" / "temporal.mid";
  if (!std::filesystem::exists(copy)) return "(no copy)";
  const std::string bytes = fileBytes(copy);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_DIR) / "midi"))
    if (entry.path().extension() == ".qzm" && fileBytes(entry.path()) == bytes) return entry.path().filename().string();
  return "(unknown)";
}

// Share of the pixels of the box (x1, y1)-(x2, y2) of the window that equal `pic` at the same
// place (pixels outside the picture count as black, as in the background surface).
inline double likeness(const Surface& shot, const Surface& pic, int x1, int y1, int x2, int y2) {
  int same = 0, all = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const Pixel want = x < pic.width() && y < pic.height() ? pic.at(x, y) : kBlack;
      same += shot.at(x, y) == want;
      ++all;
    }
  return all ? double(same) / all : 0;
}

// The window above the message window: rows 0..396 (the message window's frame starts at 397).
inline double likenessAboveMessages(const Surface& shot, const Surface& pic) {
  return likeness(shot, pic, 0, 0, 730, 396);
}

// Pixels of the box (x1, y1)-(x2, y2) that are not black.
inline int lit(const Surface& s, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += s.at(x, y) != kBlack;
  return n;
}

// The drawing area of an overlay as it appears in a capture.
inline std::vector<Pixel> shownArea(const Surface& shot, const Surface& overlay) {
  std::vector<Pixel> v;
  for (int y = 0; y < overlay.height(); ++y)
    for (int x = 0; x < overlay.width(); ++x) v.push_back(shot.at(overlay.left + 2 + x, overlay.top + 2 + y));
  return v;
}

// Lit pixels of one 32-pixel text row of an overlay's drawing area in a capture, between x
// = 0 and x = right.
inline int litInRow(const Surface& shot, const Surface& overlay, int row, int right) {
  const int x0 = overlay.left + 2, y0 = overlay.top + 2 + 32 * row;
  return lit(shot, x0, y0, x0 + std::min(right, overlay.width() - 1),
             std::min(y0 + 31, overlay.top + 1 + overlay.height()));
}

// White pixels of the same box.
inline int whiteInRow(const Surface& shot, const Surface& overlay, int row, int right) {
  const int x0 = overlay.left + 2, y0 = overlay.top + 2 + 32 * row;
  int n = 0;
  for (int y = y0; y <= std::min(y0 + 31, overlay.top + 1 + overlay.height()); ++y)
    for (int x = x0; x <= x0 + std::min(right, overlay.width() - 1); ++x) n += shot.at(x, y) == kWhite;
  return n;
}

// Runs game ticks until the window and the step label have not changed for `calm` ticks in
// a row: the game waits for a key (or stands still). False when that never happens.
// `over`, when given, also ends the run as soon as it holds.
template <typename Over = bool (*)()>
inline bool settle(TestGame& t, int calm = 4, int limit = 4000, Over over = nullptr) {
  int still = 0;
  for (int i = 0; i < limit; ++i) {
    if constexpr (!std::is_same_v<Over, bool (*)()>) {
      if (over()) return true;
    }
    const auto generation = t.host.window.generation();
    const int step = t.g().script.scriptStep;
    const GameMode mode = t.g().gameMode;
    const EventNo event = t.g().script.eventNo;
    const TransitionNo transition = t.g().script.transitionNo;
    t.host.ticks(1);
    const bool same = generation == t.host.window.generation() && step == t.g().script.scriptStep &&
                      mode == t.g().gameMode && event == t.g().script.eventNo &&
                      transition == t.g().script.transitionNo;
    still = same ? still + 1 : 0;
    if (still >= calm) return true;
  }
  return false;
}

// The message window's drawing area after Message(scene, row), drawn by a separate game
// with the same settings.
inline std::vector<std::vector<Pixel>> messageRows(Scene scene, int rows) {
  TestGame other;
  std::vector<std::vector<Pixel>> out;
  GameState& g = other.g();
  総合(g, kModeIdle);
  メッセージウインドゥ出現(g);
  for (int row = 0; row < rows; ++row) {
    Message(g, scene, row);
    out.push_back(shownArea(other.host.capture(), g.s.msgbx));
  }
  return out;
}

// Which of `rows` the message window shows in the capture, -1 for none.
inline int shownRow(const Surface& shot, const GameState& g, const std::vector<std::vector<Pixel>>& rows) {
  if (!g.s.msgbx.visible) return -1;
  const std::vector<Pixel> now = shownArea(shot, g.s.msgbx);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == now) return int(i);
  return -1;
}

// A game with recording media; `media` stays owned by the host.
struct Played {
  explicit Played(TestGameOptions options = {}) : media(new platform::RecordingMedia), t(withMedia(options, media)) {}
  static TestGameOptions withMedia(TestGameOptions& o, platform::RecordingMedia* m) {
    o.media.reset(m);
    return std::move(o);
  }
  GameState& g() { return t.g(); }
  // Sound effects played since the last call.
  std::vector<std::string> effects() {  // NOLINT(readability-make-member-function-const): clears the records
    std::vector<std::string> e = media->effects();
    media->clearRecords();
    return e;
  }
  platform::RecordingMedia* media;
  TestGame t;
};

// What the game's mode runs: the story event, the selection screen or the transition;
// nothing in the other modes.
using Running = std::variant<std::monostate, EventNo, SelectScreen, TransitionNo>;
inline Running running(const GameState& g) {
  switch (g.gameMode) {
    case kModeEvent: return g.script.eventNo;
    case kModeSelecting: return g.selectScreen;
    case kModeTransition: return g.script.transitionNo;
    default: return {};
  }
}

inline bool inMenu(GameState& g) { return g.gameMode == kModeSelecting && g.selectScreen == kScreenMenu; }

// From start-up with settings to the main menu, a key ending the notice and another the
// title; the menu is ready when this returns.
inline void toMenu(Played& p) {
  TestGame& t = p.t;
  ASSERT_TRUE(t.tickUntil([&] { return t.g().script.eventNo == kEventNotice && t.g().script.scriptStep == 4; }));
  t.key(platform::VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return t.g().script.eventNo == kEventTitle && t.g().script.scriptStep == 4; }));
  t.key(platform::VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return inMenu(t.g()); }));
  p.effects();
}

// Moves the highlight to `item` and confirms it.
inline void chooseItem(Played& p, MenuItem item) {
  for (int i = 0; i < number(item); ++i) p.t.key(platform::VK_RIGHT);
  ASSERT_EQ(p.g().menus.menuChoice, item);
  p.t.key(platform::VK_RETURN);
}

inline bool inList(GameState& g) { return g.gameMode == kModeSelecting && g.selectScreen == kScreenChoices; }

// The menu's story item once the challenge has been seen: the three-way list.
inline void toStartList(Played& p) {
  toMenu(p);
  chooseItem(p, kMenuStory);
  ASSERT_TRUE(p.t.tickUntil([&] { return inList(p.g()); }));
  ASSERT_EQ(p.g().menus.choiceCount, 3);
  p.effects();
}

}  // namespace scenario_testing
