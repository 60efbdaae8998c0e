// GameState: the one record of game state, with every surface of the window.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/ids.h"
#include "platform/language/catalogue.h"
#include "platform/pictures/surface.h"
#include "platform/platform.h"

using platform::Surface;

// Every surface the window owns. Sizes are drawing areas; overlays add a 2-pixel frame.
struct Surfaces {
  // Off-screen work surfaces (785 x 587, black).
  Surface Buffer1, buffer2, efect, sprite;
  // Overlays at fixed places, hidden at start.
  Surface msgbx, ConfigrationS, ch_line1, ch_line2;
  std::array<Surface, 6> box;  // box1..box6
  Surface FaceP1, FaceP2, JudgementScr, Win_w, Menu_W;
  std::array<Surface, 4> Mode_W;
  Surface Rule1, Rule2, C_selectT, C_SelectW;
  std::array<Surface, 3> C_Sel_Fc;
  // Spare hidden surfaces that nothing shows or draws on.
  Surface Msgbx2, quizqsn, quiztim;
  std::array<Surface, 4> Answer;
  // The one-glyph surface of the system fonts.
  Surface fontst;
  // Sheets: pictures loaded at start-up that frames are copied from.
  Surface FTS, Box_M, Face_M, Judgement_M, G_Start_M, Win_M, R_SelectM, Mode_M, Menu_M, C_SelectTM, C_SelectWM;
};

// The surface table: the surfaces that procedures taking a slot draw on (the text renderer).
// Slots without a name hold spares and second names of the message window.
struct SurfaceTable {
  static constexpr int kSlots = 36;
  std::array<Surface*, kSlots> bySlot{};

  Surface*& operator[](SurfaceSlot slot) { return bySlot[std::size_t(number(slot))]; }
  Surface* operator[](SurfaceSlot slot) const { return bySlot[std::size_t(number(slot))]; }
  // Whether the table has a slot numbered so at all.
  static constexpr bool has(SurfaceSlot slot) { return number(slot) >= 0 && number(slot) < kSlots; }
};

// The story's step engine and the staff roll.
struct ScriptState {
  int scriptStep = 0;  // written by the step engine alone
  EventNo eventNo = kEventNone;
  TransitionNo transitionNo = kTransitionNone;
  int stepTicks = 0;  // a key-or-ticks wait's clock: the ticks its step has stayed
  // The staff roll: its next row, the pixel of scroll.
  int staffLineIndex = 0;
  int rollPixel = 0;
};

// The duel: the boxes, the turn, the result, the timed wait, the duelists' lines.
struct DuelState {
  std::array<std::array<BoxContent, 3>, 2> boxContent{};
  int pickColumn = 0;
  int pickRow = 0;
  int safeCount = 0;
  bool winBySafe = false;  // won by a safe box at the double rule's last two, not by the skeleton
  Player turnPlayer = kNoPlayer;
  Player firstPlayer = kPlayer1;
  Player winner = kNoPlayer;
  ResultRow resultRow = kResultPlayer1Won;
  int boxCursorX = 0;
  int boxCursorY = 0;
  std::array<Expression, 2> faceExpression{};
  double waitRemaining = 0;
  WaitState waitNextState = kWaitNone;
  WaitSkip waitKeySkip = kKeyIgnored;
};

// The menus, the choice lists and the setup screen: what is chosen and where the cursors are.
struct MenuState {
  MenuItem menuChoice = kMenuStory;
  bool vsComputer = false;                // player 2 is the computer
  std::array<Character, 2> playerChar{};  // by seat(player)
  Rule ruleSet = kRuleStandard;
  Player chooser = kPlayer1;  // who chooses a character; no one once both have
  int charCursorX = 0;
  int choiceCursor = 0;
  std::string choiceText;
  int choiceLength = 0;
  int choiceCount = 0;
  ChoiceFollowUp choiceFollowUp = kChoiceNone;
  int settingsCursor = 0;
  SetupPage settingsPage = kSetupSpeedPage;
};

// What the setting files hold, and the per-speed tables read by speedClass.
struct Settings {
  SpeedClass speedClass = kSpeedSlow;
  ChallengeSeen challengeSeen = kChallengeNotSeen;
  GameCleared gameCleared = kGameNotCleared;
  FontChoice fontChoice = kFontSheet;
  int fontOffsetX = 0;
  int fontOffsetY = 0;
  std::array<int, 3> staffRollInterval{};
  std::array<int, 3> effectInterval{};
  std::array<int, 3> effectStepFactor{};
};

// Text: colours [component r, g, b][colour 0..7], the glyph table, the font face of fontst.
struct TextState {
  std::array<std::array<int, 8>, 3> textPalette{};
  int glyphRows = 0;
  int glyphColumns = 0;
  std::vector<std::string> glyphChars = std::vector<std::string>(5001);
  // Each character's first cell in glyphChars, for a lookup without a walk of the table.
  std::unordered_map<std::string, int> glyphCellOf;
  std::string closingQuoteChar;
  std::string fontstFace;
  // The language shown ("ja": the game's own), its translations (none for the game's own),
  // and a language asked for that waits for the next row, event or transition.
  std::string language = "ja";
  std::shared_ptr<const platform::Catalogue> catalogue;
  std::string askedLanguage;
};

// The held-key rule (see freshKey): presses are numbered as they begin; keyPress is the
// number of the press behind keyState, listenFrom the count when the point of decision began
// to listen, pressOfKey each held key's press number. And a click standing for Return: held,
// seen by a game tick, released before a tick saw it.
struct InputState {
  int pressCount = 0;
  int keyPress = 0;
  int listenFrom = 0;
  std::array<int, 256> pressOfKey{};
  bool clickHeld = false;
  bool clickSeen = false;
  bool clickReleased = false;
};

// What sits around the game (the player's menu) is told through these of what the player
// has read: every dialogue row the message window shows, with the key that names it in every
// language ("scene 3, row 12"; empty for a line of no scene's table), and every story choice
// taken (the text of the item). The game only calls them.
struct Hooks {
  std::function<void(std::string_view row, std::string_view key)> rowShown;
  std::function<void(std::string_view)> choiceTaken;
};

// The one record of game state: the window's surfaces, the routing, and a part per area.
struct GameState {
  explicit GameState(platform::Platform& host);
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  platform::Platform& platform;

  // The surfaces, and the tables that name them by slot and by item. kSlotWindow is the
  // window's own layer.
  Surfaces s;
  SurfaceTable surfaces;
  std::array<std::array<Surface*, 3>, 2> boxSurfaces{};
  std::array<Surface*, 2> faceSurfaces{};
  std::array<Surface*, 2> ruleSurfaces{};
  std::array<Surface*, 4> menuItemSurfaces{};
  std::array<std::array<Surface*, 3>, 1> charFaceSurfaces{};

  // What the game timer runs, the key pending for it, the selection screen that listens.
  GameMode gameMode = kModeIdle;
  KeyState keyState = kKeyNone;
  SelectScreen selectScreen = kScreenNone;

  // Screen effects.
  Effect effectType = kEffectNone;
  double effectSize = 0;
  // What the last step of an effect left behind: the box it opened in the mask (half-open,
  // empty when none) and each surface's generation after it. While none of them has changed
  // since, the next step redraws only where the box moved.
  struct EffectTrace {
    bool valid = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::uint64_t mask = 0, picture = 0, source = 0, layer = 0;
  } effectTrace;

  // Music and sound.
  bool musicPlaying = false;
  MusicRepeat musicRepeat = kPlayOnce;

  ScriptState script;
  DuelState duel;
  MenuState menus;
  Settings settings;
  TextState text;
  InputState input;
  Hooks hooks;
};
