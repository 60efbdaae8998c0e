// What the window shows of a duel, read back from a capture and spelled as short strings.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/duel.h"
#include "frame/frame.h"
#include "platform/audio/media_recording.h"
#include "support/test_game.h"
#include "text/text.h"

namespace duel_testing {

using platform::Pixel;
using platform::Surface;

// Whether the drawing area of `overlay`, as it appears in the capture, is the w x h cell of
// `sheet` at (sx, sy), or that cell inverted.
inline bool showsCell(const Surface& shot, const Surface& overlay, const Surface& sheet, int sx, int sy,
                      bool inverted = false) {
  const int x0 = overlay.left + 2, y0 = overlay.top + 2;
  for (int y = 0; y < overlay.height(); ++y)
    for (int x = 0; x < overlay.width(); ++x) {
      const int wx = x0 + x, wy = y0 + y;
      if (wx >= shot.width() || wy >= shot.height()) continue;  // clipped by the window
      Pixel want = sheet.at(sx + x, sy + y);
      if (inverted) want = ~want & 0xFFFFFF;
      if (shot.at(wx, wy) != want) return false;
    }
  return true;
}

// Whether the drawing area shows one colour only.
inline bool showsPlain(const Surface& shot, const Surface& overlay, Pixel colour) {
  for (int y = 0; y < overlay.height(); ++y)
    for (int x = 0; x < overlay.width(); ++x)
      if (shot.at(overlay.left + 2 + x, overlay.top + 2 + y) != colour) return false;
  return true;
}

// Whether the window's own layer shows through the whole place of `overlay`, frame included.
inline bool uncovered(const Surface& shot, const Surface& layer, const Surface& overlay) {
  for (int y = 0; y < overlay.height() + 4; ++y)
    for (int x = 0; x < overlay.width() + 4; ++x) {
      const int wx = overlay.left + x, wy = overlay.top + y;
      if (shot.at(wx, wy) != layer.at(wx, wy)) return false;
    }
  return true;
}

// A box: '0'..'3' its frame of the box sheet, 'A'..'D' that frame under the cursor, '_' blank,
// '~' blank under the cursor, '-' hidden, '?' anything else.
inline char boxCode(const GameState& g, const Surface& shot, const Surface& box) {
  if (uncovered(shot, g.platform.window.layer, box)) return '-';
  for (int frame = 0; frame < 4; ++frame) {
    if (showsCell(shot, box, g.s.Box_M, 48 * frame, 0)) return char('0' + frame);
    if (showsCell(shot, box, g.s.Box_M, 48 * frame, 0, true)) return char('A' + frame);
  }
  if (showsPlain(shot, box, 0)) return '_';
  if (showsPlain(shot, box, 0xFFFFFF)) return '~';
  return '?';
}

struct View {
  std::string boxes;     // "top/bottom", three codes each
  std::string faces;     // per player: '-' hidden, '0'..'2' expression of the player's character
  std::string bubbles;   // per player: '1' shown, '0' hidden
  char judgement = '?';  // '-' hidden, 'S' safe, 'O' out, 'G' game start
  char result = '?';     // '-' hidden, '0'..'2' row of the result sheet
  bool dark = false;     // the window's layer is black where the boxes stand
};

inline View look(const GameState& g, const Surface& shot) {
  View v;
  for (int row = 0; row < 2; ++row) {
    if (row) v.boxes += '/';
    for (int column = 0; column < 3; ++column) v.boxes += boxCode(g, shot, *g.boxSurfaces[row][column]);
  }
  const Surface& layer = g.platform.window.layer;
  for (int i = 0; i < 2; ++i) {
    const Surface& face = *g.faceSurfaces[i];
    char c = '?';
    if (uncovered(shot, layer, face)) c = '-';
    for (int e = 0; e < 3; ++e)
      if (showsCell(shot, face, g.s.Face_M, 96 * e, 96 * number(g.menus.playerChar[i]))) c = char('0' + e);
    v.faces += c;
  }
  for (const Surface* bubble : {&g.s.ch_line1, &g.s.ch_line2}) v.bubbles += uncovered(shot, layer, *bubble) ? '0' : '1';
  // The result picture lies above the judgement picture's place; each shows its own cell or
  // nothing.
  const Surface& j = g.s.JudgementScr;
  if (showsCell(shot, j, g.s.Judgement_M, 0, 0))
    v.judgement = 'S';
  else if (showsCell(shot, j, g.s.Judgement_M, 0, 64))
    v.judgement = 'O';
  else if (showsCell(shot, j, g.s.G_Start_M, 0, 0))
    v.judgement = 'G';
  else if (!j.visible)
    v.judgement = '-';
  const Surface& w = g.s.Win_w;
  for (int r = 0; r < 3; ++r)
    if (showsCell(shot, w, g.s.Win_M, 0, 64 * r)) v.result = char('0' + r);
  if (v.result == '?' && !w.visible) v.result = '-';
  v.dark = true;
  for (int y = 200; y < 340; ++y)
    for (int x = 240; x < 484; ++x)
      if (layer.at(x, y) != 0) v.dark = false;
  return v;
}

// A game started on the headless host, with its sound effects and music recorded.
struct DuelGame {
  explicit DuelGame(unsigned seed = 7) : t(options(media)), g(t.g()) { t.host.random.seed(seed); }

  static testing_support::TestGameOptions options(platform::RecordingMedia*& keep) {
    testing_support::TestGameOptions o;
    auto m = std::make_unique<platform::RecordingMedia>();
    keep = m.get();
    o.media = std::move(m);
    return o;
  }

  platform::RecordingMedia* media = nullptr;
  testing_support::TestGame t;
  GameState& g;

  View view() const { return look(g, t.host.capture()); }

  // Sound effects played since the last call, by file name without the folder.
  std::vector<std::string> sounds() {  // NOLINT(readability-make-member-function-const): clears the records
    std::vector<std::string> out;
    for (const std::string& e : media->effects()) out.push_back(e.substr(e.find('\\') + 1));
    media->clearRecords();
    return out;
  }

  // The duel as the rule screen's transition leaves it: stage picture, duel music, the
  // screen dealt and shown, the opener's line, one unskippable second before the game start.
  void start(Rule ruleSet, bool vsComputer, MenuItem menuChoice, Character char1, Character char2) {
    g.menus.ruleSet = ruleSet;
    g.menus.vsComputer = vsComputer;
    g.menus.menuChoice = menuChoice;
    g.menus.playerChar = {char1, char2};
    g.duel.winBySafe = false;
    g.duel.safeCount = 0;
    g.duel.turnPlayer = kNoPlayer;
    吹き出し消去(g);
    grpl2(g, "graphic\\event\\stage1.qzj");
    midistop(g);
    Midiplay(g, "midi\\duel.qzm", kLoop);
    ゲーム画面出現(g);
    勝負前セリフ(g);
    タイマー待機初期(g, 1, kWaitGameStart, kKeyIgnored);
    media->clearRecords();
  }

  // Runs ticks until `done` holds; returns how many it took, or -1 after `limit`.
  template <typename F>
  int ticksUntil(F done, int limit = 1000) {
    for (int n = 0; n <= limit; ++n) {
      if (done()) return n;
      t.host.ticks(1);
    }
    return -1;
  }

  // Ticks until the wait in progress has run its step (the game leaves the duel's wait).
  int waitOut(int limit = 1000) {
    return ticksUntil([&] { return g.gameMode != kModeDuelWait; }, limit);
  }

  // Cursor keys until the box cursor stands on (column, row).
  void moveTo(int column, int row) {
    for (int guard = 0; guard < 8; ++guard) {
      if (g.duel.boxCursorX < column)
        t.key(platform::VK_RIGHT);
      else if (g.duel.boxCursorX > column)
        t.key(platform::VK_LEFT);
      else if (g.duel.boxCursorY < row)
        t.key(platform::VK_DOWN);
      else if (g.duel.boxCursorY > row)
        t.key(platform::VK_UP);
      else
        return;
    }
    ADD_FAILURE() << "the box cursor does not reach " << column << ", " << row;
  }

  // A person's choice: the cursor goes to the box, then Return.
  void choose(std::pair<int, int> box) {
    moveTo(box.first, box.second);
    t.key(platform::VK_RETURN);
  }

  // Where the skeleton lies in the current deal, and a box that may be chosen safely.
  std::pair<int, int> skeleton() const {
    return find([](BoxContent c) { return c == kBoxSkeleton; });
  }
  std::pair<int, int> safeBox() const {
    return find([](BoxContent c) { return c == kBoxEmpty || c == kBoxSafe; });
  }

  template <typename P>
  std::pair<int, int> find(P pred) const {
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 3; ++column)
        if (pred(g.duel.boxContent[row][column])) return {column, row};
    return {-1, -1};
  }
};

}  // namespace duel_testing
