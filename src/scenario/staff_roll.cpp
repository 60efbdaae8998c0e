// The staff roll over the night picture, and the spoiler guard that stands before it.
#include "frame/translation.h"
#include "scenario/events.h"
#include "scenario/scenario.h"
#include "scenario/steps.h"

using namespace steps;
using platform::PenMode;
using platform::Rop;

namespace {

// How many rows of the roll a line takes with the gap after it.
enum class Gap : int {
  none = 1,   // the next line follows at once
  small = 2,  // one blank row: a heading above its names
  group = 5,  // four blank rows: the end of a group
  last = 22,  // the long quiet before the end marker
};

struct Credit {
  const char* line;
  Gap gap;
};

// The staff roll, from its top; "*" marks the end. Blank rows fall where the gaps say.
constexpr Credit kCredits[] = {
    {"★Staff★", Gap::group},
    {"メインプログラム", Gap::small},
    {"高瀬　航", Gap::group},
    {"イベントプログラム", Gap::small},
    {"水野　遥", Gap::group},
    {"デュエルプログラム", Gap::small},
    {"杉本　大地", Gap::group},
    {"音楽・音響再生プログラム", Gap::small},
    {"FluidSynth & SDL2", Gap::group},
    {"キャラクターデザイン", Gap::small},
    {"森川　千尋", Gap::none},
    {"小野寺　萌", Gap::group},
    {"キャラクターCG", Gap::small},
    {"森川　千尋", Gap::none},
    {"librsvg", Gap::group},
    {"オブジェクトCG", Gap::small},
    {"石田　蓮", Gap::none},
    {"小野寺　萌", Gap::group},
    {"デュエル画面", Gap::small},
    {"石田　蓮", Gap::group},
    {"イベント背景", Gap::small},
    {"小野寺　萌", Gap::none},
    {"森川　千尋", Gap::none},
    {"石田　蓮", Gap::group},
    {"音楽", Gap::small},
    {"藤原　奏", Gap::none},
    {"abcmidi", Gap::none},
    {"FluidR3 GM", Gap::none},
    {"（ダイスパレス組曲）", Gap::group},
    {"音響効果", Gap::small},
    {"藤原　奏", Gap::none},
    {"SoX", Gap::none},
    {"水野　遥", Gap::none},
    {"杉本　大地", Gap::none},
    {"高瀬　航", Gap::group},
    {"シナリオ", Gap::small},
    {"水野　遥", Gap::group},
    {"デバッグ", Gap::small},
    {"テストプレイ班一同", Gap::group},
    {"監督", Gap::small},
    {"高瀬　航", Gap::group},
    {"エグゼクティヴ　プロデューサー", Gap::small},
    {"霧島兄妹製作委員会", Gap::group},
    {"  Thank you        ", Gap::none},
    {"   for playing！   ", Gap::small},
    {"（C）２０２６　霧島兄妹製作委員会", Gap::last},
    {"*", Gap::none},
};

}  // namespace

const char* const kStaffRollPlace = "staff roll";

const Sequence& イベント_ネタバレ防止() {
  static const Sequence s("spoiler guard", {
                                               act({changeMusic("sorry.qzm"), openPicture("gambler10.qzj")}),
                                               effect(),
                                               withWindow(rows(kSceneSpoilerGuard, 0, 3)),
                                               closeAndHandOver(toMenu),
                                           });
  return s;
}

const std::vector<std::string>& クレジットデータ() {
  static const std::vector<std::string> rows = [] {
    std::vector<std::string> r;
    for (const Credit& c : kCredits) {
      r.emplace_back(c.line);
      r.resize(r.size() + std::size_t(c.gap) - 1);
    }
    return r;
  }();
  return rows;
}

void スタッフ表示初期(GameState& g) {
  // The roll gives way to the menu.
  nameTheMenusPiece(g);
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
  g.script.staffLineIndex = 0;
  g.script.rollPixel = 32;
  総合(g, kModeStaffRoll);  // at the speed's interval
}

void スタッフ表示中(GameState& g) {
  Surfaces& s = g.s;
  const std::string& entry = クレジットデータ()[g.script.staffLineIndex];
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
  if (g.script.rollPixel == 32) {
    g.script.rollPixel = 0;
    if (!entry.empty()) {
      const std::string_view shown = tr(g, kStaffRollPlace, entry);
      Fprces(g, int((768 - textWidth(g, shown)) / 2.0), 544, shown, kSlotEffect);
    } else {
      s.efect.penMode = PenMode::R2_COPYPEN;
      s.efect.penColor = 0;
      fillBox(s.efect, 0, 544, 640, 575);
    }
    // The roll never reaches the table's end: its last entry is the end marker.
    if (g.script.staffLineIndex + 1 < int(クレジットデータ().size())) g.script.staffLineIndex += 1;
    if (クレジットデータ()[g.script.staffLineIndex] == "*") listenFromNow(g);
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
  g.script.rollPixel += 1;
}
