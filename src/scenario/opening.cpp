// The notice screen, the title screen and the opening story (scene 0).
#include "scenario/events.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

// Pictures and pieces the steps below name directly; the tables name the rest.
constexpr const char* kNotice = "author.qzg";
constexpr const char* kTitle = "title.qzj";
constexpr const char* kTitleMusic = "title.qzm";
constexpr const char* kOffice = "outside.qzj";
constexpr const char* kOfficeMusic = "office.qzm";
constexpr const char* kFlightPicture = "flight2.qzj";
constexpr const char* kNamed[] = {kNotice, kTitle, kTitleMusic, kOffice, kOfficeMusic, kFlightPicture};

// The opening is one run of rows from step 7 (row 2) to step 68 (row 32); it turns aside
// into its scene changes at these steps.
constexpr Jump kJumps[] = {{6, 100}, {26, 106}, {36, 112}, {40, 118}, {42, 122}, {48, 126}, {52, 132}};

constexpr SceneChange kChanges[] = {
    {100, "opening1.qzj", 7},
    {106, "outside.qzj", 27},
    {112, "flight.qzj", 37},
    {118, nullptr, 41},  // the screen stays black for row 19
    {.base = 126, .picture = "palacefl1.qzj", .back = 49, .music = "mountain.qzm", .stopMusic = true},
    {.base = 132, .picture = "palacefl2.qzj", .back = 53, .music = "palacefl.qzm", .stopMusic = true},
};

constexpr Cut kCuts[] = {
    {9, "opening2.qzj"},          {13, "opening3.qzj", "uncle.qzm"}, {17, nullptr, "fear.qzm"},
    {27, nullptr, "outside.qzm"}, {35, nullptr, "flight.qzm"},
};

constexpr RowRun kRows[] = {{7, 68, 0, 2}};
constexpr Script kOpening{.jumps = kJumps, .changes = kChanges, .runs = kRows, .cuts = kCuts};

}  // namespace

Media steps::openingMedia() { return {{kCuts}, {kChanges}, kNamed}; }

void イベント_著作権(GameState& g) {
  switch (g.scriptStep) {
    case 1: openPicture(g, kNotice, 2); break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      Soundpl(g, kSoundTitle);
      g.noticeTicks = 0;
      g.scriptStep = 4;
      break;
    case 4:
      // The key that ends the notice stays recorded: held down, it goes on to the title.
      if (g.keyState != kKeyNone) {
        g.noticeTicks = 0;
        Soundst(g);
        Soundpl(g, kSoundDecision);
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
    default: closePictureAndHandOver(g, g.scriptStep, 6, [&] { evttr(g, kEventTitle); }); break;
  }
}

void イベント_タイトル(GameState& g) {
  switch (g.scriptStep) {
    case 1: openPicture(g, kTitle, 2); break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      Midiplay(g, music(kTitleMusic), kLoop);
      g.scriptStep = 4;
      break;
    case 4:
      if (g.keyState != kKeyNone) {
        Soundpl(g, kSoundDecision);
        g.keyState = kKeyNone;
        closePicture(g, 5);
      }
      break;
    case 5: 画面エフェクト処理(g); break;
    case 6:
      midistop(g);
      g.scriptStep = 7;
      break;
    case 7:
      総合(g, kModeIdle);
      evttr2(g, kTransitionToMenu);
      break;
    default: break;
  }
}

void イベント_オープニング(GameState& g) {
  const int step = g.scriptStep;
  if (play(g, step, kOpening)) return;
  if (closeAndHandOver(g, step, 69, [&] { evttr(g, kEventChallenge); })) return;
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
      openPicture(g, kOffice, 4);  // replaces the closing box just armed
      break;
    case 4: 画面エフェクト処理(g); break;
    case 5:
      Midiplay(g, music(kOfficeMusic), kLoop);
      メッセージウインドゥ出現(g);
      Message(g, 0, 1);
      g.scriptStep = 6;
      break;
    case 122: kwtt(g); break;
    case 123: openPicture(g, kFlightPicture, 124); break;  // row 19 stays in the window
    case 124: 画面エフェクト処理(g); break;
    case 125:
      メッセージウインドゥ出現(g);
      g.scriptStep = 43;
      break;
    default: break;
  }
}
