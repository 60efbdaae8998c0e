// Small words the story events and transitions are written in.
#pragma once
#include <string>
#include <string_view>

#include "frame/frame.h"
#include "text/text.h"

namespace steps {

inline std::string picture(std::string_view name) { return "graphic\\event\\" + std::string(name); }
inline std::string music(std::string_view name) { return "midi\\" + std::string(name); }

// Stops whatever plays and starts a piece (a piece already playing would ignore the start).
inline void changeMusic(GameState& g, std::string_view name, int repeat) {
  midistop(g);
  Midiplay(g, music(name), repeat);
}

// The key-or-music wait: moves to `next` once a key is pending or the music played once has
// ended, stopping the music and consuming the key.
inline void keyOrMusicEnd(GameState& g, int next) {
  if (g.keyState == 0 && g.musicPlaying) return;
  midistop(g);
  g.keyState = 0;
  g.scriptStep = next;
}

// In a run of steps that alternate "show a row" and "wait for a key", starting with a row at
// step `first`: shows row firstRow + (step - first) / 2 or waits. True when `step` lies in
// [first, last].
inline bool rowsAndWaits(GameState& g, int step, int first, int last, int scene, int firstRow) {
  if (step < first || step > last) return false;
  if ((step - first) % 2 == 0)
    Message(g, scene, firstRow + (step - first) / 2);
  else
    kwtt(g);
  return true;
}

// A picture cut at a row step: the picture is shown at once before the row.
struct Cut {
  int step;
  const char* picture;
};

// Steps lo..hi alternate rows and key waits; the row steps have the parity of
// `firstRowStep`, which shows row `firstRow` (each later row step the next row). A row step
// listed in `cuts` first shows its picture. True when `step` lies in [lo, hi].
template <std::size_t N>
bool rowsWithCuts(GameState& g, int step, int lo, int hi, int firstRowStep, int scene, int firstRow,
                  const Cut (&cuts)[N]) {
  if (step < lo || step > hi) return false;
  if ((step - firstRowStep) % 2 != 0) {
    kwtt(g);
    return true;
  }
  for (const Cut& c : cuts)
    if (c.step == step) grpl2(g, picture(c.picture));
  Message(g, scene, firstRow + (step - firstRowStep) / 2);
  g.scriptStep = step + 1;
  return true;
}

// The six-step scene change from label `base`: wait for a key; hide the window (the picture
// closes); effect; load the picture and open; effect; show the window and go to `back`.
// `atLoad` and `atShow` run extra actions at those two steps. True when `step` is one of the six.
template <typename AtLoad, typename AtShow>
bool sceneChange(GameState& g, int step, int base, std::string_view name, int back, AtLoad atLoad, AtShow atShow) {
  switch (step - base) {
    case 0: kwtt(g); return true;
    case 1: メッセージウインドゥ消去(g); return true;
    case 2: 画面エフェクト処理(g); return true;
    case 3:
      atLoad();
      grpl(g, picture(name));
      画面エフェクト初期(g, 1);
      g.scriptStep = base + 4;
      return true;
    case 4: 画面エフェクト処理(g); return true;
    case 5:
      atShow();
      メッセージウインドゥ出現(g);
      g.scriptStep = back;
      return true;
    default: return false;
  }
}

inline bool sceneChange(GameState& g, int step, int base, std::string_view name, int back) {
  return sceneChange(g, step, base, name, back, [] {}, [] {});
}

}  // namespace steps
