// The notice screen, the title screen and the opening story (the opening's scene).
#include "scenario/events.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

void toTitle(GameState& g) { evttr(g, kEventTitle); }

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
  static const Sequence s(
      "notice",
      {
          act({openPicture("author.qzg")}),
          effect(),
          act({sound(kSoundTitle)}),
          // Five seconds, or a key heard every other tick. The key stays pending: held down, it
          // goes on to the title.
          keyOrTicks(100, {.listenEvery = 2, .takesKey = false, .onKey = {stopSound(), sound(kSoundDecision)}}),
          closePictureAndHandOver(toTitle),
      });
  return s;
}

const Sequence& イベント_タイトル() {
  static const Sequence s("title", {
                                       act({openPicture("title.qzj")}),
                                       effect(),
                                       act({playMusic("title.qzm"), call(nameTheMenusPiece)}),
                                       // A key takes the decision sound and closes the picture at once.
                                       untilKey({.onKey = {sound(kSoundDecision), closePicture()}}),
                                       effect(),
                                       act({stopMusic()}),
                                       handOver(toMenu),
                                   });
  return s;
}

const Sequence& イベント_オープニング() {
  static const Sequence s(
      "opening", {
                     act({stopMusic(), loadPicture(""), showWindow(), row(kSceneOpening, 0)}),
                     waitKey(),
                     act({hideWindow(), openPicture("outside.qzj")}),  // the opening box replaces the closing one
                     effect(),
                     act({playMusic("office.qzm"), showWindow(), row(kSceneOpening, 1)}),
                     jump("opening"),
                     rows(kSceneOpening, 2, 32, kOpeningCuts, kOpeningTurns),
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
