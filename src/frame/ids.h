// The numbers the game routes by, with names: modes, screens, keys, events, transitions,
// surface slots, scenes, players and characters, box contents, the duel's wait states, faces
// and result rows, effects, sounds, the setup's answers and the story's progress. Values are
// fixed: journals, setting files, translation keys and replays hold them.
//
// Each kind is a scoped enum whose names are brought into scope (`using enum`), so a name
// reads bare but keeps its kind: an event number is refused where a transition is due, and
// a raw number where a field or a procedure takes one of these kinds. number() gives the
// value where a number is really meant (an index, a file, printing); numbered() is the way
// back, for numbers read from outside.
#pragma once
#include <optional>
#include <type_traits>

// The value behind a named number.
template <typename E>
requires std::is_enum_v<E>
constexpr int number(E e) { return static_cast<int>(static_cast<std::underlying_type_t<E>>(e)); }

// The named number a number read from outside stands for (a setting file, a journal, a test's
// or a fuzzer's input), kept as it is: a number without a name still goes back out unchanged.
template <typename E>
requires std::is_enum_v<E>
constexpr E numbered(int n) { return static_cast<E>(static_cast<std::underlying_type_t<E>>(n)); }

// The game timer's tick, in milliseconds: its interval in every mode but the staff roll and
// while a screen effect runs. Recorded games count in these ticks.
inline constexpr int kTickMs = 50;

// What the game timer runs each tick (GameState::gameMode), set by 総合.
enum class GameMode : int {
  kModeIdle = 0,        // nothing: between a step that hands over and what it hands to
  kModeSelecting = 3,   // 選択中: keys to the selection screen named by selectScreen
  kModeEvent = 4,       // シナリオ処理: one step of story event eventNo
  kModeTransition = 6,  // シナリオ処理2: one step of transition transitionNo
  kModeStaffRoll = 7,   // スタッフ表示中: one pixel of the staff roll
  kModeDuelWait = 8,    // タイマー待機: the duel's timed wait, then its next state
};
using enum GameMode;

// The selection screen that takes the keys in kModeSelecting (GameState::selectScreen).
enum class SelectScreen : int {
  kScreenNone = 0,         // before the first selection screen
  kScreenBoxes = 1,        // the duel's box choice
  kScreenRules = 2,        // rule selection
  kScreenMenu = 3,         // the main menu
  kScreenCharacters = 4,   // character selection
  kScreenChoices = 10,     // a story choice list in the message window
  kScreenSetupSpeed = 12,  // setup, first page: the machine's speed
  kScreenSetupFont = 23,   // setup, second page: the font
};
using enum SelectScreen;

// The key pending for the next tick (GameState::keyState), as Form_KeyDown records it.
enum class KeyState : int {
  kKeyNone = 0,
  kKeyUp = 2,
  kKeyDown = 4,
  kKeyReturn = 5,
  kKeyShift = 6,
  kKeyLeft = 7,
  kKeyRight = 8,
  kKeyOther = 20,  // any other key: enough for "press any key"
};
using enum KeyState;

// Story events (GameState::eventNo), started by evttr.
enum class EventNo : int {
  kEventNone = 0,          // before the first event
  kEventNotice = 1,        // イベント_著作権
  kEventTitle = 2,         // イベント_タイトル
  kEventOpening = 3,       // イベント_オープニング
  kEventChallenge = 4,     // イベント_対決前1
  kEventAccept = 5,        // イベント_勝負する
  kEventForfeit = 6,       // イベント_棄権する
  kEventDefeat = 7,        // イベント_悠斗敗北
  kEventVictory = 8,       // イベント_悠斗勝利
  kEventSpoilerGuard = 9,  // イベント_ネタバレ防止
};
using enum EventNo;

// Transitions between screens (GameState::transitionNo), started by evttr2.
enum class TransitionNo : int {
  kTransitionNone = 0,           // before the first transition
  kTransitionDuelOver = 1,       // ゲーム終了前切り替え: duel screen down, then ゲーム終了
  kTransitionToMenu = 2,         // メニュー画面前切り替え
  kTransitionFromMenu = 3,       // メニュー画面後切り替え: to the mode chosen
  kTransitionToStaffRoll = 4,    // スタッフ前切り替え
  kTransitionToCharacters = 5,   // VS画面前切り替え
  kTransitionFromStaffRoll = 6,  // スタッフ後切り替え
  kTransitionStoryDuel = 7,      // ストーリーモード勝負前: rule selection on the stage
  kTransitionIntoDuel = 8,       // VSモード勝負前
};
using enum TransitionNo;

// Slots of the surface table (GameState::surfaces) that text is drawn on by number. Runs of
// slots are named by their first and last.
enum class SurfaceSlot : int {
  kSlotMessage = 0,                 // the message window
  kSlotSpareMessage = 1,            // a second message window, never shown
  kSlotFirstAnswer = 2,             // four answer boxes, never shown
  kSlotLastAnswer = 5,              // the fourth
  kSlotSprite = 6,                  // the staff roll's mask
  kSlotWindow = 7,                  // the window's own layer
  kSlotBuffer1 = 8,                 // the composed frame
  kSlotMessageAgain = 9,            // the message window under another name
  kSlotBubble1 = 10,                // player 1's speech bubble, above the left face
  kSlotBubble2 = 11,                // player 2's speech bubble, below the right face
  kSlotBuffer2 = 12,                // the background picture
  kSlotEffect = 13,                 // the effect mask; the staff roll's lines
  kSlotFirstMessageNames = 14,      // the message window under more names
  kSlotLastMessageNames = 21,       // the last of these
  kSlotSetup = 22,                  // the setup screen's items
  kSlotFirstLateMessageNames = 23,  // the message window under the last of its names
  kSlotLastLateMessageNames = 26,   // the last of these
  kSlotQuizQuestion = 27,           // a spare surface nothing shows or draws on
  kSlotQuizTimer = 28,              // another
  kSlotFirstEmpty = 29,             // from here to the table's end: no surface
};
using enum SurfaceSlot;

// The slot after `slot`, for walks over a run of slots.
constexpr SurfaceSlot nextSlot(SurfaceSlot slot) { return numbered<SurfaceSlot>(number(slot) + 1); }

// What a treasure box holds (GameState::boxContent).
enum class BoxContent : int {
  kBoxOpened = -1,  // opened in this deal
  kBoxEmpty = 0,    // dealt empty: one for each safe opening so far
  kBoxSafe = 1,
  kBoxSkeleton = 2,  // whoever opens it loses
};
using enum BoxContent;

// States of the duel's timed wait (GameState::waitNextState): what runs when it ends.
enum class WaitState : int {
  kWaitNone = 0,
  kWaitGameStart = 1,       // the opener's bubble goes, "game start" shows
  kWaitFirstTurn = 2,       // the boxes are dealt, the first turn starts
  kWaitJudge = 3,           // the opened box is judged
  kWaitNextTurn = 4,        // after a safe box: the next turn
  kWaitLightsOff = 5,       // standard rule: the lights stay off a while
  kWaitLightsOn = 6,        // standard rule: the lights come on, the next turn starts
  kWaitLost = 7,            // the skeleton was opened: the duel is over
  kWaitLines = 9,           // the duelists' last lines
  kWaitLeaveDuel = 10,      // transition out of the duel
  kWaitWon = 11,            // double rule, safe at the last two boxes: the duel is over
  kWaitComputerOpens = 12,  // the computer opens the box it chose
};
using enum WaitState;

// Whether a key cuts a duel wait short (GameState::waitKeySkip).
enum class WaitSkip : int {
  kKeyIgnored = 0,
  kKeySkips = -1,
};
using enum WaitSkip;

// A duelist's face (GameState::faceExpression): its column of the faces sheet, and the kind
// of line the duelist says with it (duelLine).
enum class Expression : int {
  kFaceNormal = 0,   // during the duel; the line before it
  kFaceGrin = 1,     // the winner's
  kFaceShocked = 2,  // the loser's, and both at the skeleton
};
using enum Expression;

// Screen effects (GameState::effectType), armed by 画面エフェクト初期.
enum class Effect : int {
  kEffectNone = 0,
  kEffectOpen = 1,   // a growing box shows the picture in buffer2
  kEffectClose = 2,  // a shrinking box hides it
};
using enum Effect;

// Music: played once or looping (Midiplay's repeat argument, GameState::musicRepeat).
enum class MusicRepeat : int {
  kPlayOnce = 0,
  kLoop = 1,
};
using enum MusicRepeat;

// The main menu's items (GameState::menuChoice); the story item stays set through the story.
enum class MenuItem : int {
  kMenuStory = 0,
  kMenuVsPlayer = 1,
  kMenuVsComputer = 2,
  kMenuStaffRoll = 3,
};
using enum MenuItem;

// The duel's rules (GameState::ruleSet).
enum class Rule : int {
  kRuleStandard = 0,  // the boxes are dealt again after every safe opening
  kRuleDouble = 1,    // opened boxes stay open; safe at the last two wins
};
using enum Rule;

// What a story choice list leads to (選択肢準備's follow-up, GameState::choiceFollowUp).
enum class ChoiceFollowUp : int {
  kChoiceNone = 0,           // before the first choice list
  kChoiceDuelOrForfeit = 1,  // the challenge: take the duel or forfeit
  kChoiceStoryStart = 2,     // the story item: the duel, the challenge, or the opening
};
using enum ChoiceFollowUp;

// The story's scenes of dialogue (Message's first argument): the dialogue table holds each
// one's rows, and a row's translation key names its scene by number.
enum class Scene : int {
  kSceneOpening = 0,       // the opening: the office, the uncle's news, the way to the palace
  kSceneChallenge = 1,     // the challenge, up to the choice, and the accepted duel's lead-in
  kSceneLoss = 2,          // the forfeit and the defeat
  kSceneVictory = 3,       // the victory, by either rule
  kSceneSpoilerGuard = 4,  // in front of the staff roll, before the game is cleared
};
using enum Scene;

// Every scene, in order.
inline constexpr Scene kEveryScene[] = {kSceneOpening, kSceneChallenge, kSceneLoss, kSceneVictory, kSceneSpoilerGuard};

// A duelist, or none (GameState's turnPlayer, firstPlayer, winner, chooser). Player 1 sits on
// the left, chooses a character first and is the story's hero; player 2 sits on the right and
// is the computer in a duel against it.
enum class Player : int {
  kNoPlayer = 0,  // no winner yet; no one's turn before the first; every chooser has chosen
  kPlayer1 = 1,
  kPlayer2 = 2,
};
using enum Player;

// Both duelists, in order.
inline constexpr Player kBothPlayers[] = {kPlayer1, kPlayer2};

// A duelist's place in what is kept per duelist (characters, faces, bubbles): 0 or 1.
constexpr int seat(Player p) { return number(p) - 1; }
// The other duelist; player 1 after no one.
constexpr Player opponent(Player p) { return p == kPlayer1 ? kPlayer2 : kPlayer1; }

// The characters a duelist plays (GameState::playerChar): each one's row of the faces sheet
// and the column of the character selection.
enum class Character : int {
  kCharBrother = 0,  // the story's hero
  kCharSister = 1,
  kCharMaster = 2,  // the palace's master, the story's opponent
};
using enum Character;

inline constexpr Character kEveryCharacter[] = {kCharBrother, kCharSister, kCharMaster};

// The row of the result sheet the result banner shows (GameState::resultRow).
enum class ResultRow : int {
  kResultPlayer1Won = 0,  // in the story: the hero's victory
  kResultPlayer2Won = 1,
  kResultComputerWon = 2,  // player 2 was the computer
};
using enum ResultRow;

// The machine's speed as the setup asked it (GameState::speedClass): the per-speed tables'
// column. The "Speed" file holds it; a file's number outside these sends the game to the setup.
enum class SpeedClass : int {
  kSpeedSlow = 0,    // 167 MHz to 500 MHz
  kSpeedMiddle = 1,  // 500 MHz to 1.5 GHz
  kSpeedFast = 2,    // 1.5 GHz and above
};
using enum SpeedClass;

// Whether a speed class is one the setup offers.
constexpr bool offered(SpeedClass c) { return number(c) >= number(kSpeedSlow) && number(c) <= number(kSpeedFast); }

// The face text is drawn in (GameState::fontChoice), as "fontcfg.txt" holds it. The file's
// number is kept as read: any other is drawn as a system face, the Mincho one.
enum class FontChoice : int {
  kFontSheet = 0,   // the game's own glyph sheet (and a Gothic stand-in for Latin letters)
  kFontGothic = 1,  // the system's Gothic
  kFontMincho = 2,  // the system's Mincho
};
using enum FontChoice;

// The setup screen's pages (GameState::settingsPage).
enum class SetupPage : int {
  kSetupSpeedPage = 0,  // the machine's speed
  kSetupFontPage = 1,   // the font
};
using enum SetupPage;

// The story's progress as the "Speed" file keeps it (GameState's challengeSeen and
// gameCleared): reached or not, never cleared once reached. The file may hold any number:
// anything but 0 counts as reached, and the number goes back into the file as it was read.
enum class ChallengeSeen : int {
  kChallengeNotSeen = 0,
  kChallengeSeen = 1,  // the challenge was shown: the story item offers to skip the opening
};
using enum ChallengeSeen;

enum class GameCleared : int {
  kGameNotCleared = 0,
  kGameCleared = 1,  // the story's duel was won at the double rule: the staff roll is open
};
using enum GameCleared;

// Sound effects by number (Soundpl); the sound table (frame/sound_table.h) names their files.
// Dialogue rows name sounds by number in their "Ｓnnnn" markup.
enum class Sound : int {
  kSoundDecision = 0,
  kSoundSelect = 1,
  kSoundBuzzer = 2,
  kSoundHeavyDoor = 3,
  kSoundBlow = 4,
  kSoundFootsteps = 6,
  kSoundGunshot = 7,
  kSoundDoor = 8,
  kSoundBlow2 = 9,
  kSoundWarp = 10,
  kSoundStarter = 11,
  kSoundChime = 13,
  kSoundElevator = 14,
  kSoundSwing = 15,
  kSoundFootsteps2 = 16,
  kSoundSurprise = 17,
  kSoundFall = 18,
  kSoundCrash = 19,
  kSoundBeam = 20,
  kSoundWhip = 21,
  kSoundOpen = 22,
  kSoundPowerUp = 23,
  kSoundClose = 24,
  kSoundLightsOn = 25,
  kSoundShock = 26,
  kSoundFailure = 27,
  kSoundFailure2 = 28,
  kSoundAnger = 29,
  kSoundVault = 30,
  kSoundTitle = 99,
};
using enum Sound;

// Sound numbers run 0..9999: the four digits of the "Ｓnnnn" markup.
inline constexpr int kSoundNumbers = 10000;

// The sound a number read from text stands for; nothing outside the sound numbers. A number
// without a file in the sound table is still a sound: it plays nothing.
constexpr std::optional<Sound> soundNumbered(int n) {
  if (n < 0 || n >= kSoundNumbers) return std::nullopt;
  return static_cast<Sound>(n);
}
