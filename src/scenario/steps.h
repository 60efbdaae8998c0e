// The words the story events and transitions are written in: rows and waits, picture cuts,
// opening a picture, scene changes, closing and handing over.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame.h"
#include "frame/ids.h"
#include "text/text.h"

namespace steps {

// Game names of an event picture and of a music piece.
inline std::string picture(std::string_view name) { return "graphic\\event\\" + std::string(name); }
inline std::string music(std::string_view name) { return "midi\\" + std::string(name); }

// Stops whatever plays and starts a piece (a piece already playing would ignore the start).
inline void changeMusic(GameState& g, std::string_view name, MusicRepeat repeat) {
  midistop(g);
  Midiplay(g, music(name), repeat);
}

// The key-or-music wait: moves to `next` once a key is pending or the music played once has
// ended, stopping the music and consuming the key.
inline void keyOrMusicEnd(GameState& g, int next) {
  if (g.keyState == kKeyNone && g.musicPlaying) return;
  midistop(g);
  g.keyState = kKeyNone;
  g.scriptStep = next;
}

// Loads a picture (an empty name: black) under the opening box, then goes to `next`.
inline void openPicture(GameState& g, std::string_view name, int next) {
  grpl(g, name.empty() ? std::string() : picture(name));
  画面エフェクト初期(g, kEffectOpen);
  g.scriptStep = next;
}

// A row step that changes the music (stopped, then the piece looping) and shows a picture at
// once, before its row. Either may be missing.
struct Cut {
  int step;
  const char* picture = nullptr;
  const char* music = nullptr;
};

// A run of rows: steps lo..hi alternate rows of `scene` and key waits. The row steps have
// the parity of `lo`, which shows row `firstRow`, each later row step the next row.
struct RowRun {
  int lo;
  int hi;
  int scene;
  int firstRow;
};

// Runs `step` of the run `r` (a row step listed in `cuts` first makes its cut). True when
// `step` lies in [lo, hi].
inline bool rows(GameState& g, int step, const RowRun& r, std::span<const Cut> cuts = {}) {
  if (step < r.lo || step > r.hi) return false;
  if ((step - r.lo) % 2 != 0) {
    kwtt(g);
    return true;
  }
  for (const Cut& c : cuts) {
    if (c.step != step) continue;
    if (c.music) changeMusic(g, c.music, kLoop);
    if (c.picture) grpl2(g, picture(c.picture));
  }
  Message(g, r.scene, r.firstRow + (step - r.lo) / 2);
  g.scriptStep = step + 1;
  return true;
}

// Steps that only go elsewhere: where a run of rows turns aside into a scene change.
struct Jump {
  int step;
  int to;
};

// Goes where `table` sends `step`; true when it lists it.
inline bool jumps(GameState& g, int step, std::span<const Jump> table) {
  for (const Jump& j : table)
    if (j.step == step) {
      g.scriptStep = j.to;
      return true;
    }
  return false;
}

// A scene change from label `base`: wait for a key; hide the window (the picture closes);
// effect; load the next picture and open it; effect; show the window and go to `back`.
// Without a picture the screen stays black: the window returns at the fourth step. At once,
// the next picture opens as the window goes, without the closing box: four steps.
struct SceneChange {
  int base;
  const char* picture;  // nullptr: none, the back buffer kept; "": black, the back buffer cleared
  int back;
  // Music: with stopMusic, the piece stops as the picture loads and `music` starts with the
  // window; without it, `music` replaces the piece as the picture loads.
  const char* music = nullptr;
  bool stopMusic = false;
  bool stopSound = false;  // the sound effect stops as the window goes
  bool atOnce = false;
};

// Runs `step` of the scene change `c`; true when the step belongs to it.
inline bool sceneChange(GameState& g, int step, const SceneChange& c) {
  const bool black = c.picture == nullptr || *c.picture == '\0';
  const auto show = [&] {
    if (c.stopMusic && c.music) Midiplay(g, music(c.music), kLoop);
    メッセージウインドゥ出現(g);
    g.scriptStep = c.back;
  };
  if (c.atOnce) {
    switch (step - c.base) {
      case 0: kwtt(g); return true;
      case 1:
        メッセージウインドゥ消去(g);
        openPicture(g, c.picture, c.base + 2);  // replaces the closing box just armed
        return true;
      case 2: 画面エフェクト処理(g); return true;
      case 3: show(); return true;
      default: return false;
    }
  }
  switch (step - c.base) {
    case 0: kwtt(g); return true;
    case 1:
      if (c.stopSound) Soundst(g);
      メッセージウインドゥ消去(g);
      return true;
    case 2: 画面エフェクト処理(g); return true;
    case 3:
      if (c.stopMusic) midistop(g);
      if (c.music && !c.stopMusic) changeMusic(g, c.music, kLoop);
      if (black) {
        if (c.picture) grpl(g, "");
        show();
        return true;
      }
      openPicture(g, c.picture, c.base + 4);
      return true;
    case 4:
      if (black) return false;
      画面エフェクト処理(g);
      return true;
    case 5:
      if (black) return false;
      show();
      return true;
    default: return false;
  }
}

// The first scene change of `changes` that `step` belongs to; false when none.
inline bool sceneChanges(GameState& g, int step, std::span<const SceneChange> changes) {
  for (const SceneChange& c : changes)
    if (sceneChange(g, step, c)) return true;
  return false;
}

// The table-driven steps of one event: its jumps, scene changes and runs of rows with their
// cuts. The message window appears as step `windowAt` begins (0: the event shows it itself).
struct Script {
  int windowAt = 0;
  std::span<const Jump> jumps = {};
  std::span<const SceneChange> changes = {};
  std::span<const RowRun> runs = {};
  std::span<const Cut> cuts = {};
};

// Runs `step` of `s` when it is a jump, a scene change or a row step; true when it was.
inline bool play(GameState& g, int step, const Script& s) {
  if (s.windowAt != 0 && step == s.windowAt) メッセージウインドゥ出現(g);
  if (jumps(g, step, s.jumps) || sceneChanges(g, step, s.changes)) return true;
  for (const RowRun& r : s.runs)
    if (rows(g, step, r, s.cuts)) return true;
  return false;
}

// Arms the closing box over the picture, then goes to `next`.
inline void closePicture(GameState& g, int next) {
  画面エフェクト初期(g, kEffectClose);
  g.scriptStep = next;
}

// The tail of an event or transition from label `base`, once a box is armed: the effect;
// then, idle, `handOver` starts what comes next. True when `step` is one of the two.
template <typename HandOver>
bool effectAndHandOver(GameState& g, int step, int base, HandOver handOver) {
  switch (step - base) {
    case 0: 画面エフェクト処理(g); return true;
    case 1:
      総合(g, kModeIdle);
      handOver();
      return true;
    default: return false;
  }
}

// The end of an event from label `base`: hide the window (the picture closes); effect; then,
// idle, `handOver` starts what comes next. True when `step` is one of the three.
template <typename HandOver>
bool closeAndHandOver(GameState& g, int step, int base, HandOver handOver) {
  if (step != base) return effectAndHandOver(g, step, base + 1, handOver);
  メッセージウインドゥ消去(g);
  return true;
}

// The same without a message window: the picture closes; effect; then, idle, `handOver`.
template <typename HandOver>
bool closePictureAndHandOver(GameState& g, int step, int base, HandOver handOver) {
  if (step != base) return effectAndHandOver(g, step, base + 1, handOver);
  closePicture(g, base + 1);
  return true;
}

// The last row of an ending with its piece played once: the row; the key-or-music wait; then
// closing and handing over. True when `step` is one of the five from `base`.
template <typename HandOver>
bool lastRow(GameState& g, int step, int base, int scene, int row, const char* piece, HandOver handOver) {
  switch (step - base) {
    case 0:
      changeMusic(g, piece, kPlayOnce);
      Message(g, scene, row);
      g.scriptStep = base + 1;
      return true;
    case 1: keyOrMusicEnd(g, base + 2); return true;
    default: return closeAndHandOver(g, step, base + 2, handOver);
  }
}

// The pictures and pieces one file of steps names: its cuts, its scene changes and the names
// its steps use directly, in the bare form that picture() and music() complete.
struct Media {
  std::vector<std::span<const Cut>> cuts;
  std::vector<std::span<const SceneChange>> changes;
  std::span<const char* const> named;
};

// The media of each file of steps: the opening, the challenge, the endings, the staff roll
// and spoiler guard, the transitions.
Media openingMedia();
Media challengeMedia();
Media endingsMedia();
Media staffRollMedia();
Media transitionsMedia();

}  // namespace steps
