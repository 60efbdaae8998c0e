// The notice screen, the title screen and the opening story (scene 0).
#include "scenario/events.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

// The notice stays until a key or five seconds: its wait listens every other tick and counts
// on the ticks between.
Outcome noticeListens(GameState& g) {
  // The key that ends the notice stays recorded: held down, it goes on to the title.
  if (g.keyState != kKeyNone) {
    g.script.noticeTicks = 0;
    Soundst(g);
    Soundpl(g, kSoundDecision);
    return jumpTo("close");
  }
  if (g.script.noticeTicks == 50) {
    g.script.noticeTicks = 0;
    return jumpTo("close");
  }
  return kNext;
}

void resetNoticeTicks(GameState& g) { g.script.noticeTicks = 0; }
void countNoticeTick(GameState& g) { g.script.noticeTicks += 1; }
void toTitle(GameState& g) { evttr(g, kEventTitle); }

// A key on the title takes the decision sound and closes the picture in the same tick.
Outcome titleListens(GameState& g) {
  if (g.keyState == kKeyNone) return kStay;
  Soundpl(g, kSoundDecision);
  g.keyState = kKeyNone;
  画面エフェクト初期(g, kEffectClose);
  return kNext;
}

void toChallenge(GameState& g) { evttr(g, kEventChallenge); }

constexpr RowCut kOpeningCuts[] = {
    {3, "opening2.qzj"},          {5, "opening3.qzj", "uncle.qzm"}, {7, nullptr, "fear.qzm"},
    {12, nullptr, "outside.qzm"}, {16, nullptr, "flight.qzm"},
};

constexpr Turn kOpeningTurns[] = {
    {11, "outside"}, {16, "flight"}, {18, "black"}, {19, "flight2"}, {22, "palace floor"}, {24, "palace floor 2"},
};

}  // namespace

const Sequence& イベント_著作権() {
  static const Sequence s("notice", {
                                        act({openPicture("author.qzg")}),
                                        effect(),
                                        act({sound(kSoundTitle), call(resetNoticeTicks)}),
                                        named("listen", custom(noticeListens, {"close"})),
                                        act({call(countNoticeTick)}, jump("listen")),
                                        named("close", closePictureAndHandOver(toTitle)),
                                    });
  return s;
}

const Sequence& イベント_タイトル() {
  static const Sequence s("title", {
                                       act({openPicture("title.qzj")}),
                                       effect(),
                                       act({playMusic("title.qzm"), call(nameTheMenusPiece)}),
                                       custom(titleListens),
                                       effect(),
                                       act({stopMusic()}),
                                       handOver(toMenu),
                                   });
  return s;
}

const Sequence& イベント_オープニング() {
  static const Sequence s(
      "opening", {
                     act({stopMusic(), loadPicture(""), showWindow(), row(0, 0)}),
                     waitKey(),
                     act({hideWindow(), openPicture("outside.qzj")}),  // the opening box replaces the closing one
                     effect(),
                     act({playMusic("office.qzm"), showWindow(), row(0, 1)}),
                     jump("opening"),
                     rows(0, 2, 32, kOpeningCuts, kOpeningTurns),
                     closeAndHandOver(toChallenge),

                     sceneChange("opening", rowLabel(2), {"opening1.qzj"}),
                     sceneChange("outside", rowLabel(12), {"outside.qzj"}),
                     sceneChange("flight", rowLabel(17), {"flight.qzj"}),
                     sceneChange("black", rowLabel(19), {nullptr}),  // the screen stays black for row 19
                     // Row 19 stays in the window while the next picture opens.
                     named("flight2", waitKey()),
                     act({openPicture("flight2.qzj")}),
                     effect(),
                     act({showWindow()}, jump(rowLabel(20))),
                     sceneChange("palace floor", rowLabel(23),
                                 {.picture = "palacefl1.qzj", .music = "mountain.qzm", .stopMusic = true}),
                     sceneChange("palace floor 2", rowLabel(25),
                                 {.picture = "palacefl2.qzj", .music = "palacefl.qzm", .stopMusic = true}),
                 });
  return s;
}
