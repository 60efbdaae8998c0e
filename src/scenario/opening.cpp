// The notice screen, the title screen and the opening story (scene 0).
#include "scenario/events.h"
#include "scenario/steps.h"

using namespace steps;

void イベント_著作権(GameState& g) {
  switch (g.scriptStep) {
    case 1:
      loadBackground(g, picture("author.qzg"));
      画面エフェクト初期(g, 1);
      g.scriptStep = 2;
      break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      Soundpl(g, 99);
      g.noticeTicks = 0;
      g.scriptStep = 4;
      break;
    case 4:
      // The key that ends the notice stays recorded: held down, it goes on to the title.
      if (g.keyState != 0) {
        g.noticeTicks = 0;
        Soundst(g);
        Soundpl(g, 0);
        g.scriptStep = 6;
      } else if (g.noticeTicks == 50) {
        g.noticeTicks = 0;
        g.scriptStep = 6;
      } else {
        g.scriptStep = 5;
      }
      break;
    case 5:
      g.noticeTicks += 1;
      g.scriptStep = 4;
      break;
    case 6:
      画面エフェクト初期(g, 2);
      g.scriptStep = 7;
      break;
    case 7: 画面エフェクト処理(g); break;
    case 8:
      総合(g, 0);
      evttr(g, 2);
      break;
    default: break;
  }
}

void イベント_タイトル(GameState& g) {
  switch (g.scriptStep) {
    case 1:
      loadBackground(g, picture("title.qzj"));
      画面エフェクト初期(g, 1);
      g.scriptStep = 2;
      break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      Midiplay(g, music("title.qzm"), 1);
      g.scriptStep = 4;
      break;
    case 4:
      if (g.keyState != 0) {
        Soundpl(g, 0);
        g.keyState = 0;
        画面エフェクト初期(g, 2);
        g.scriptStep = 5;
      }
      break;
    case 5: 画面エフェクト処理(g); break;
    case 6:
      midistop(g);
      g.scriptStep = 7;
      break;
    case 7:
      総合(g, 0);
      evttr2(g, 2);
      break;
    default: break;
  }
}

namespace {

// Scene changes of the opening: after a key the window goes, the picture closes, the next
// one opens, and the window returns.
struct Change {
  int base;
  const char* picture;
  int back;
  const char* stopThenPlay;  // music changed at the show step, or nullptr
  bool stopAtLoad;
};

constexpr Change kChanges[] = {
    {100, "opening1.qzj", 7, nullptr, false},
    {106, "outside.qzj", 27, nullptr, false},
    {112, "flight.qzj", 37, nullptr, false},
    {126, "palacefl1.qzj", 49, "mountain.qzm", true},
    {132, "palacefl2.qzj", 53, "palacefl.qzm", true},
};

}  // namespace

void イベント_オープニング(GameState& g) {
  const int step = g.scriptStep;
  for (const Change& c : kChanges) {
    if (sceneChange(
            g, step, c.base, c.picture, c.back, [&] { if (c.stopAtLoad) midistop(g); },
            [&] { if (c.stopThenPlay) Midiplay(g, music(c.stopThenPlay), 1); }))
      return;
  }
  if (rowsAndWaits(g, step, 7, 8, 0, 2) || rowsAndWaits(g, step, 11, 12, 0, 4) ||
      rowsAndWaits(g, step, 15, 16, 0, 6) || rowsAndWaits(g, step, 19, 25, 0, 8) ||
      rowsAndWaits(g, step, 29, 34, 0, 13) || rowsAndWaits(g, step, 37, 39, 0, 17) ||
      rowsAndWaits(g, step, 43, 47, 0, 20) || rowsAndWaits(g, step, 49, 51, 0, 23) ||
      rowsAndWaits(g, step, 53, 68, 0, 25))
    return;
  switch (step) {
    case 1:
      midistop(g);
      grpl(g, "");
      メッセージウインドゥ出現(g);
      Message(g, 0, 0);
      g.scriptStep = 2;
      break;
    case 2: kwtt(g); break;
    case 3:
      メッセージウインドゥ消去(g);
      grpl(g, picture("outside.qzj"));
      画面エフェクト初期(g, 1);  // replaces the closing box just started
      g.scriptStep = 4;
      break;
    case 4: 画面エフェクト処理(g); break;
    case 5:
      Midiplay(g, music("office.qzm"), 1);
      メッセージウインドゥ出現(g);
      Message(g, 0, 1);
      g.scriptStep = 6;
      break;
    case 6: g.scriptStep = 100; break;
    case 9:
      grpl2(g, picture("opening2.qzj"));
      Message(g, 0, 3);
      g.scriptStep = 10;
      break;
    case 10: kwtt(g); break;
    case 13:
      grpl2(g, picture("opening3.qzj"));
      Message(g, 0, 5);
      changeMusic(g, "uncle.qzm", 1);
      g.scriptStep = 14;
      break;
    case 14: kwtt(g); break;
    case 17:
      Message(g, 0, 7);
      changeMusic(g, "fear.qzm", 1);
      g.scriptStep = 18;
      break;
    case 18: kwtt(g); break;
    case 26: g.scriptStep = 106; break;
    case 27:
      Message(g, 0, 12);
      changeMusic(g, "outside.qzm", 1);
      g.scriptStep = 28;
      break;
    case 28: kwtt(g); break;
    case 35:
      Message(g, 0, 16);
      changeMusic(g, "flight.qzm", 1);
      g.scriptStep = 36;
      break;
    case 36: g.scriptStep = 112; break;
    case 40: g.scriptStep = 118; break;
    case 118: kwtt(g); break;
    case 119: メッセージウインドゥ消去(g); break;
    case 120: 画面エフェクト処理(g); break;  // the screen is black now
    case 121:
      メッセージウインドゥ出現(g);
      g.scriptStep = 41;
      break;
    case 41: Message(g, 0, 19); break;
    case 42: g.scriptStep = 122; break;
    case 122: kwtt(g); break;
    case 123:
      // The next picture opens while row 19 stays in the window.
      grpl(g, picture("flight2.qzj"));
      画面エフェクト初期(g, 1);
      g.scriptStep = 124;
      break;
    case 124: 画面エフェクト処理(g); break;
    case 125:
      メッセージウインドゥ出現(g);
      g.scriptStep = 43;
      break;
    case 48: g.scriptStep = 126; break;
    case 52: g.scriptStep = 132; break;
    case 69: メッセージウインドゥ消去(g); break;
    case 70: 画面エフェクト処理(g); break;
    case 71:
      総合(g, 0);
      evttr(g, 4);
      break;
    default: break;
  }
}
