// The step engine's words: each story event and transition is a constant table of typed
// steps, one step per game tick, and one engine (scenario/engine.cpp) owns the step counter.
// A step first does its actions, in order, all at once; then its ending says whether the
// counter moves on, waits, jumps to a named label, or hands the game over to a screen.
#pragma once
#include <cstdint>
#include <initializer_list>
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

// Something a step does at once. Pictures and pieces are named bare ("opening2.qzj"); the
// engine completes them with picture() and music().
struct Action {
  enum class Kind : std::uint8_t {
    stopMusic,    // the piece stops and closes
    playMusic,    // Midiplay: a piece starts unless one plays
    changeMusic,  // whatever plays stops, then the piece starts
    stopSound,    // the sound effect stops
    sound,        // a sound effect plays
    picture,      // grpl: the picture (empty: black) goes into the back buffer, unseen
    cut,          // grpl2: the picture shows at once
    open,         // grpl, then the opening box is armed
    close,        // the closing box is armed over the picture
    showWindow,   // the message window appears, cleared
    hideWindow,   // the message window goes and arms the closing box
    row,          // a dialogue row in the message window
    call,         // one of the game's own procedures
  };
  Kind kind;
  const char* name = nullptr;
  MusicRepeat repeat = kLoop;
  Sound sound = kSoundDecision;
  Scene scene = kSceneOpening;
  int row = 0;
  void (*call)(GameState&) = nullptr;
};

inline Action stopMusic() { return {Action::Kind::stopMusic}; }
inline Action playMusic(const char* piece, MusicRepeat repeat = kLoop) {
  return {.kind = Action::Kind::playMusic, .name = piece, .repeat = repeat};
}
inline Action changeMusic(const char* piece, MusicRepeat repeat = kLoop) {
  return {.kind = Action::Kind::changeMusic, .name = piece, .repeat = repeat};
}
inline Action stopSound() { return {Action::Kind::stopSound}; }
inline Action sound(Sound which) { return {.kind = Action::Kind::sound, .sound = which}; }
inline Action loadPicture(const char* name) { return {.kind = Action::Kind::picture, .name = name}; }
inline Action cut(const char* name) { return {.kind = Action::Kind::cut, .name = name}; }
inline Action openPicture(const char* name) { return {.kind = Action::Kind::open, .name = name}; }
inline Action closePicture() { return {Action::Kind::close}; }
inline Action showWindow() { return {Action::Kind::showWindow}; }
inline Action hideWindow() { return {Action::Kind::hideWindow}; }
inline Action row(Scene scene, int row) { return {.kind = Action::Kind::row, .scene = scene, .row = row}; }
inline Action call(void (*procedure)(GameState&)) { return {.kind = Action::Kind::call, .call = procedure}; }

// What a custom step decided: stay on it, go on, jump to a label, or the game was handed over
// (the counter is then the new owner's).
struct Outcome {
  enum class Kind : std::uint8_t { stay, next, jump, handedOver };
  Kind kind;
  std::string_view label{};
};
inline constexpr Outcome kStay{Outcome::Kind::stay};
inline constexpr Outcome kNext{Outcome::Kind::next};
inline constexpr Outcome kHandedOver{Outcome::Kind::handedOver};
inline Outcome jumpTo(std::string_view label) { return {Outcome::Kind::jump, label}; }

// What a key wait does when it hears a key.
struct KeyHeard {
  int listenEvery = 1;        // hears a key on the wait's first tick and then every this many ticks
  bool takesKey = true;       // false: the key stays pending for what follows
  std::vector<Action> onKey;  // done at the key, before the counter moves on
};

// How a step ends, once its actions are done.
enum class Ending : std::uint8_t {
  next,           // on to the next step
  waitKey,        // kwtt: a pending key is taken and the counter moves on; else it waits
  keyOrMusicEnd,  // a pending key or the end of a piece played once stops the music, moves on
  keyOrTicks,     // a key heard, or `ticks` ticks, moves on; see keyOrTicks()
  effect,         // the armed box runs a frame per tick; once done, the usual tick and on
  jump,           // to the step named `to`
  byRule,         // the duel's rule picks one of `byRule` to do in this step's place
  handOver,       // the game idles and `handOver` starts what comes next
  duelWait,       // the duel's timed wait takes the game over; see duelWait()
  custom,         // `custom` decides
};

// The duel's timed wait a step hands the game to (タイマー待機初期's arguments).
struct DuelWait {
  double seconds = 0;
  WaitState then = kWaitNone;
  WaitSkip skip = kKeyIgnored;
};

struct Step {
  std::vector<Action> actions;
  Ending ending = Ending::next;
  std::string_view label{};  // the step's name, for jumps; empty: none
  std::string_view to{};     // the jump's label
  void (*handOver)(GameState&) = nullptr;
  Outcome (*custom)(GameState&) = nullptr;
  std::vector<std::string_view> customJumps;  // every label `custom` may jump to
  int ticks = 0;                              // keyOrTicks: the tick that moves on without a key; 0: none
  KeyHeard heard{};                           // keyOrTicks: what a key does
  std::vector<Step> byRule;                   // byRule: the standard rule's step, then the double rule's
  DuelWait duel{};                            // duelWait
};

// Steps that only end.
inline Step waitKey() { return {.ending = Ending::waitKey}; }
inline Step keyOrMusicEnd() { return {.ending = Ending::keyOrMusicEnd}; }
inline Step effect() { return {.ending = Ending::effect}; }
inline Step jump(std::string_view label) { return {.ending = Ending::jump, .to = label}; }
inline Step handOver(void (*next)(GameState&)) { return {.ending = Ending::handOver, .handOver = next}; }
// A wait of its own clock (GameState's stepTicks, 0 at its first tick): on a tick it listens
// (as `heard` says), a pending key does `heard.onKey` and moves on; with no key heard, it moves
// on at its tick number `ticks`. Unlike waitKey it leaves an asked-for language for later.
inline Step keyOrTicks(int ticks, KeyHeard heard = {}) {
  return {.ending = Ending::keyOrTicks, .ticks = ticks, .heard = std::move(heard)};
}
// The same wait with no count: only a key moves on.
inline Step untilKey(KeyHeard heard) { return keyOrTicks(0, std::move(heard)); }
// Under the standard rule `standard` is done in this step's place, actions and ending, in the
// same tick; under the double rule `doubleRule` is. A rule step inside another is refused.
inline Step byRule(Step standard, Step doubleRule) {
  Step s{.ending = Ending::byRule};
  s.byRule.push_back(std::move(standard));
  s.byRule.push_back(std::move(doubleRule));
  return s;
}
// The duel's timed wait takes the game over: after `seconds`, state `then` runs (duel/flow.cpp).
// The counter stays where it is.
inline Step duelWait(double seconds, WaitState then, WaitSkip skip) {
  return {.ending = Ending::duelWait, .duel = {seconds, then, skip}};
}
// A custom step names every label it may jump to, so that the table can check them.
inline Step custom(Outcome (*decide)(GameState&), std::initializer_list<std::string_view> mayJumpTo = {}) {
  return {.ending = Ending::custom, .custom = decide, .customJumps = mayJumpTo};
}

// A step of actions that then goes on, or ends as `ending` does.
inline Step act(std::initializer_list<Action> actions, Step ending = {}) {
  ending.actions.insert(ending.actions.begin(), actions.begin(), actions.end());
  return ending;
}
// The same step with a name to jump to.
inline Step named(std::string_view label, Step s) {
  s.label = label;
  return s;
}

// A run of steps whose first has a name to jump to.
inline std::vector<Step> named(std::string_view label, std::vector<Step> s) {
  s.front().label = label;
  return s;
}
// A run of steps with the message window appearing as the first begins.
inline std::vector<Step> withWindow(std::vector<Step> s) {
  s.front().actions.insert(s.front().actions.begin(), showWindow());
  return s;
}

// One or more steps in a row, for building tables.
struct Block {
  std::vector<Step> steps;
  Block(Step s) { steps.push_back(std::move(s)); }     // NOLINT(google-explicit-constructor)
  Block(std::vector<Step> s) : steps(std::move(s)) {}  // NOLINT(google-explicit-constructor)
};

// A table of steps, numbered from 1 as the step counter counts.
class Sequence {
 public:
  // Raises std::logic_error when a label is given twice, a jump (a custom step's or a rule
  // step's too) names no label, or a rule step holds another.
  Sequence(std::string_view name, std::initializer_list<Block> blocks);
  std::string_view name() const { return name_; }
  // Step `number`, or nullptr outside the table.
  const Step* at(int number) const;
  // The number of the step named `label`; 0 when none is.
  int labelled(std::string_view label) const;
  std::span<const Step> steps() const { return steps_; }
  // Every action the table may do, in table order: the steps' own, a key wait's at the key,
  // and both rules' of a rule step. What a table shows can be read here.
  std::vector<Action> everyAction() const;

 private:
  std::string_view name_;
  std::vector<Step> steps_;
};

// Runs one tick of `s` at the step counter. A counter outside the table stands still.
void run(GameState& g, const Sequence& s);

// Rows `first`..`last` of `scene`, each a step named "row N" followed by a key wait. A cut at
// a row changes the music (stopped, then the piece looping) and shows the picture before the
// row; either may be missing. After the rows listed in `turns` the key wait is a jump instead.
struct RowCut {
  int row;
  const char* picture = nullptr;
  const char* music = nullptr;
};
struct Turn {
  int afterRow;
  std::string_view to;
};
std::vector<Step> rows(Scene scene, int first, int last, std::span<const RowCut> cuts = {},
                       std::span<const Turn> turns = {});
// The label rows() gives row `n`'s step. The text lives in a table of its own, so the view
// stays valid.
std::string_view rowLabel(int n);

// A scene change named `label`: wait for a key; hide the window (the picture closes); effect;
// load the next picture and open it; effect; show the window and jump to `back`. Without a
// picture the screen stays black and the window returns at the fourth step. At once, the next
// picture opens as the window goes, without the closing box: four steps.
struct SceneChange {
  const char* picture;  // nullptr: none, the back buffer kept; "": black, the back buffer cleared
  // Music: with stopMusic, the piece stops as the picture loads and `music` starts with the
  // window; without it, `music` replaces the piece as the picture loads.
  const char* music = nullptr;
  bool stopMusic = false;
  bool stopSound = false;  // the sound effect stops as the window goes
  bool atOnce = false;
};
std::vector<Step> sceneChange(std::string_view label, std::string_view back, const SceneChange& c);

// The end of an event: hide the window (the picture closes); effect; hand over.
std::vector<Step> closeAndHandOver(void (*next)(GameState&));
// The same without a message window: the picture closes; effect; hand over.
std::vector<Step> closePictureAndHandOver(void (*next)(GameState&));
// The last row of an ending with its piece played once: the row; the key-or-music wait; then
// closing and handing over.
std::vector<Step> lastRow(Scene scene, int row, const char* piece, void (*next)(GameState&));

// The table of a story event or of a transition; nullptr for a number that has none.
const Sequence* eventSteps(EventNo no);
const Sequence* transitionSteps(TransitionNo no);
// Every table, for checks across all of them.
std::vector<const Sequence*> allSequences();

}  // namespace steps
