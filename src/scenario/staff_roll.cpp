// The staff roll over the night picture, and the spoiler guard that stands before it.
#include "scenario/events.h"
#include "scenario/scenario.h"
#include "scenario/steps.h"

using namespace steps;
using platform::PenMode;
using platform::Rop;

namespace {

// The spoiler guard's picture and piece.
constexpr const char* kGuardPicture = "gambler10.qzj";
constexpr const char* kGuardMusic = "sorry.qzm";
constexpr const char* kNamed[] = {kGuardPicture, kGuardMusic};

// Rows 0..3 of scene 4 from step 3.
constexpr RowRun kGuardRows[] = {{3, 10, 4, 0}};
constexpr Script kGuard{.windowAt = 3, .runs = kGuardRows};

// Stores a roll line at the write position (the shared step counter, unused at start-up)
// and moves the position on by the kind of line.
void クレジット変換(GameState& g, const char* スタッフ名, int 処理) {
  if (処理 == -1) g.scriptStep = 0;
  if (g.scriptStep >= 0 && g.scriptStep < int(g.staffLines.size())) g.staffLines[g.scriptStep] = スタッフ名;
  switch (処理) {
    case -1: g.scriptStep += 5; break;
    case 0: g.scriptStep += 1; break;
    case 1: g.scriptStep += 2; break;
    case 2: g.scriptStep += 5; break;
    case 3: g.scriptStep += 22; break;
    default: break;
  }
}

}  // namespace

Media steps::staffRollMedia() { return {{}, {}, kNamed}; }

void クレジットデータ(GameState& g) {
  クレジット変換(g, "★Staff★", -1);
  クレジット変換(g, "メインプログラム", 1);
  クレジット変換(g, "高瀬　航", 2);
  クレジット変換(g, "イベントプログラム", 1);
  クレジット変換(g, "水野　遥", 2);
  クレジット変換(g, "デュエルプログラム", 1);
  クレジット変換(g, "杉本　大地", 2);
  クレジット変換(g, "音楽・音響再生プログラム", 1);
  クレジット変換(g, "FluidSynth & SDL2", 2);
  クレジット変換(g, "キャラクターデザイン", 1);
  クレジット変換(g, "森川　千尋", 0);
  クレジット変換(g, "小野寺　萌", 2);
  クレジット変換(g, "キャラクターCG", 1);
  クレジット変換(g, "森川　千尋", 0);
  クレジット変換(g, "librsvg", 2);
  クレジット変換(g, "オブジェクトCG", 1);
  クレジット変換(g, "石田　蓮", 0);
  クレジット変換(g, "小野寺　萌", 2);
  クレジット変換(g, "デュエル画面", 1);
  クレジット変換(g, "石田　蓮", 2);
  クレジット変換(g, "イベント背景", 1);
  クレジット変換(g, "小野寺　萌", 0);
  クレジット変換(g, "森川　千尋", 0);
  クレジット変換(g, "石田　蓮", 2);
  クレジット変換(g, "音楽", 1);
  クレジット変換(g, "藤原　奏", 0);
  クレジット変換(g, "abcmidi", 0);
  クレジット変換(g, "FluidR3 GM", 0);
  クレジット変換(g, "（ダイスパレス組曲）", 2);
  クレジット変換(g, "音響効果", 1);
  クレジット変換(g, "藤原　奏", 0);
  クレジット変換(g, "SoX", 0);
  クレジット変換(g, "水野　遥", 0);
  クレジット変換(g, "杉本　大地", 0);
  クレジット変換(g, "高瀬　航", 2);
  クレジット変換(g, "シナリオ", 1);
  クレジット変換(g, "水野　遥", 2);
  クレジット変換(g, "デバッグ", 1);
  クレジット変換(g, "テストプレイ班一同", 2);
  クレジット変換(g, "監督", 1);
  クレジット変換(g, "高瀬　航", 2);
  クレジット変換(g, "エグゼクティヴ　プロデューサー", 1);
  クレジット変換(g, "霧島兄妹製作委員会", 2);
  クレジット変換(g, "  Thank you        ", 0);
  クレジット変換(g, "   for playing！   ", 1);
  クレジット変換(g, "（C）２０２６　霧島兄妹製作委員会", 3);
  クレジット変換(g, "*", 0);
}

void スタッフ表示初期(GameState& g) {
  Surfaces& s = g.s;
  Surface& window = g.platform.window.layer;
  s.msgbx.show(false);
  for (Surface* p : {&s.sprite, &window, &s.Buffer1, &s.efect}) p->penMode = PenMode::R2_COPYPEN;
  for (Surface* p : {&window, &s.Buffer1, &s.efect}) p->penColor = 0;
  bitBlt(window, 0, 0, 800, 576, s.buffer2, 0, 0, Rop::SrcCopy);
  bitBlt(s.Buffer1, 0, 0, 800, 576, s.buffer2, 0, 0, Rop::SrcCopy);
  fillBox(s.efect, 0, 0, s.efect.width() - 1, s.efect.height() - 1);
  s.sprite.penColor = 0;
  s.sprite.penMode = PenMode::R2_NOT;
  g.staffLineIndex = 0;
  g.rollPixel = 32;
  総合(g, kModeStaffRoll);  // at the speed's interval
}

void スタッフ表示中(GameState& g) {
  Surfaces& s = g.s;
  const std::string& entry = g.staffLines[g.staffLineIndex];
  if (entry == "*") {
    // Keys pressed while the lines scroll are ignored; only the end looks at them, and only
    // at a press made since the end came.
    if ((g.keyState != kKeyNone && freshKey(g)) || !g.musicPlaying) {
      midistop(g);
      総合(g, kModeIdle);
      evttr2(g, kTransitionFromStaffRoll);
    }
    return;
  }
  if (g.rollPixel == 32) {
    g.rollPixel = 0;
    if (!entry.empty()) {
      const int length = int(platform::splitCodePoints(entry).size());
      Fprces(g, int((768 - 32 * length) / 2.0), 544, entry, kSlotEffect);
    } else {
      s.efect.penMode = PenMode::R2_COPYPEN;
      s.efect.penColor = 0;
      fillBox(s.efect, 0, 544, 640, 575);
    }
    // The roll never reaches the table's end: its last entry is the end marker.
    if (g.staffLineIndex + 1 < int(g.staffLines.size())) g.staffLineIndex += 1;
    if (g.staffLines[g.staffLineIndex] == "*") listenFromNow(g);
    return;
  }
  bitBlt(s.sprite, 0, 0, 800, 576, s.efect, 0, 0, Rop::SrcCopy);
  bitBlt(s.sprite, 0, 0, 800, 576, s.sprite, 0, 1, Rop::SrcCopy);
  s.sprite.penMode = PenMode::R2_NOT;
  fillBox(s.sprite, 0, 0, 800, 576);
  s.sprite.penMode = PenMode::R2_COPYPEN;
  bitBlt(s.efect, 0, 0, 800, 576, s.efect, 0, 1, Rop::SrcCopy);
  bitBlt(s.Buffer1, 0, 0, 800, 576, s.buffer2, 0, 0, Rop::SrcCopy);
  bitBlt(s.Buffer1, 0, 0, 800, 576, s.sprite, 0, 0, Rop::SrcAnd);
  bitBlt(s.Buffer1, 0, 0, 800, 576, s.efect, 0, 0, Rop::SrcInvert);
  画面描き換え(g);
  g.rollPixel += 1;
}

void イベント_ネタバレ防止(GameState& g) {
  const int step = g.scriptStep;
  if (play(g, step, kGuard)) return;
  if (closeAndHandOver(g, step, 11, [&] { evttr2(g, kTransitionToMenu); })) return;
  switch (step) {
    case 1:
      changeMusic(g, kGuardMusic, kLoop);
      openPicture(g, kGuardPicture, 2);
      break;
    case 2: 画面エフェクト処理(g); break;
    default: break;
  }
}
