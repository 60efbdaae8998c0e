// The step engine: the one owner of the step counter. It starts events and transitions, runs
// a step of the running table each tick, and holds the dispatch from numbers to tables.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "frame/ids.h"
#include "frame/translation.h"
#include "scenario/events.h"
#include "scenario/scenario.h"
#include "scenario/steps.h"
#include "text/text.h"

namespace steps {

// Flattens the blocks into one step list in order, then checks the table as a whole, so a
// malformed table throws the first time its accessor builds it rather than misbehaving mid-story.
Sequence::Sequence(std::string_view name, std::initializer_list<Block> blocks) : name_(name) {
  for (const Block& b : blocks) steps_.insert(steps_.end(), b.steps.begin(), b.steps.end());
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const std::string_view label = steps_[i].label;
    // labelled returns the first step carrying this label. If that is not this step, an earlier
    // step has the same label. For example, with the same label on steps 3 and 7, the check at
    // step 7 gets 3, not 7, and throws.
    if (!label.empty() && labelled(label) != int(i) + 1)
      throw std::logic_error(std::string(name) + ": label \"" + std::string(label) + "\" is given twice");
  }
  // Steps are numbered from 1, so 0 from labelled means that no step carries the label.
  const auto refuseUnknown = [&](std::string_view label) {
    if (labelled(label) == 0)
      throw std::logic_error(std::string(name) + ": a jump to \"" + std::string(label) + "\", which no step is named");
  };
  const auto checkJumps = [&](const Step& s) {
    if (s.ending == Ending::jump) refuseUnknown(s.to);
    for (std::string_view label : s.customJumps) refuseUnknown(label);
  };
  // Rule sub-steps are checked as well, but only one level deep: a rule step inside another one is
  // refused.
  for (const Step& s : steps_) {
    checkJumps(s);
    for (const Step& under : s.byRule) {
      if (under.ending == Ending::byRule)
        throw std::logic_error(std::string(name) + ": a rule step inside a rule step");
      checkJumps(under);
    }
  }
}

// Gathers the plain actions and the key actions of every step and every rule sub-step, so that
// namedMedia can list the media of all branches, whichever rule is chosen.
std::vector<Action> Sequence::everyAction() const {
  std::vector<Action> all;
  const auto add = [&all](const Step& s) {
    all.insert(all.end(), s.actions.begin(), s.actions.end());
    all.insert(all.end(), s.heard.onKey.begin(), s.heard.onKey.end());
  };
  for (const Step& s : steps_) {
    add(s);
    for (const Step& under : s.byRule) add(under);
  }
  return all;
}

// Step numbers are 1-based. Counter 0, or a counter past the end, gives nullptr, which run treats
// as standing still.
const Step* Sequence::at(int number) const {
  if (number < 1 || number > int(steps_.size())) return nullptr;
  return &steps_[std::size_t(number) - 1];
}

// A linear scan that returns the first match, as a 1-based step number.
int Sequence::labelled(std::string_view label) const {
  for (std::size_t i = 0; i < steps_.size(); ++i)
    if (steps_[i].label == label) return int(i) + 1;
  return 0;
}

namespace {

// A null or empty name becomes an empty string rather than a picture path.
std::string pictureName(const char* name) { return name && *name ? picture(name) : std::string(); }

bool showsPicture(const Action& a) {
  using Kind = Action::Kind;
  return (a.kind == Kind::picture || a.kind == Kind::cut || a.kind == Kind::open) && a.name && *a.name;
}

// How many of a table's pictures are decoded ahead of the one on show.
constexpr std::size_t kPicturesAhead = 4;

// The table's next pictures from step `from` on, in table order, decoded ahead while the
// player reads (a jump may skip some: they are only decoded in vain).
void decodeNextPictures(GameState& g, const Sequence& s, int from) {
  // The size is only checked between steps, so a step with several pictures can push the list past
  // four. For example, with three names gathered, a step with two more pictures gives five.
  std::vector<std::string> next;
  for (int n = from; next.size() < kPicturesAhead; ++n) {
    const Step* step = s.at(n);
    if (!step) break;
    for (const Action& a : step->actions)
      if (showsPicture(a)) next.push_back(picture(a.name));
  }
  if (!next.empty()) decodePicturesAhead(g, next);
}

bool playsMusic(const Action& a) {
  using Kind = Action::Kind;
  return (a.kind == Kind::playMusic || a.kind == Kind::changeMusic) && a.name && *a.name;
}

// The table's next piece from step `from` on, named to the media while the player reads, so
// that it starts without waiting for its instruments (a jump may skip it: it was then got
// ready in vain).
void prepareNextPiece(GameState& g, const Sequence& s, int from) {
  // Only the first piece found from `from` onward is prepared. The search stops at the end of the
  // table.
  for (int n = from;; ++n) {
    const Step* step = s.at(n);
    if (!step) return;
    for (const Action& a : step->actions)
      if (playsMusic(a)) {
        prepareMusic(g, music(a.name));
        return;
      }
  }
}

void perform(GameState& g, const Action& a) {
  using Kind = Action::Kind;
  switch (a.kind) {
    case Kind::stopMusic: midistop(g); break;
    case Kind::playMusic: Midiplay(g, music(a.name), a.repeat); break;
    case Kind::changeMusic:
      // A piece already playing would ignore the start.
      midistop(g);
      Midiplay(g, music(a.name), a.repeat);
      break;
    case Kind::stopSound: Soundst(g); break;
    case Kind::sound: Soundpl(g, a.sound); break;
    case Kind::picture: grpl(g, pictureName(a.name)); break;
    case Kind::cut: grpl2(g, pictureName(a.name)); break;
    case Kind::open:
      grpl(g, pictureName(a.name));
      画面エフェクト初期(g, kEffectOpen);  // replaces a closing box armed earlier in the step
      break;
    case Kind::close: 画面エフェクト初期(g, kEffectClose); break;
    case Kind::showWindow: メッセージウインドゥ出現(g); break;
    case Kind::hideWindow: メッセージウインドゥ消去(g); break;
    case Kind::row: Message(g, a.scene, a.row); break;
    case Kind::call: a.call(g); break;
  }
}

// The labels "row 0".."row 200", kept so that the steps' views of them stay valid.
const std::array<std::string, 201>& rowLabels() {
  // Built once on first use. The array lives for the rest of the program, so the string_views that
  // steps keep as labels never dangle.
  static const std::array<std::string, 201> labels = [] {
    std::array<std::string, 201> l;
    for (std::size_t i = 0; i < l.size(); ++i) l[i] = "row " + std::to_string(i);
    return l;
  }();
  return labels;
}

}  // namespace

namespace {

// Does `step` at the counter: its actions, then its ending. A rule step does the step of the
// duel's rule in its place.
void doStep(GameState& g, const Sequence& s, const Step& step) {
  for (const Action& a : step.actions) perform(g, a);
  // The counter has not moved yet, so the look-ahead starts at the following step. It is refreshed
  // on the first step and after any step that shows a picture.
  if (g.script.scriptStep == 1 || std::any_of(step.actions.begin(), step.actions.end(), showsPicture))
    decodeNextPictures(g, s, g.script.scriptStep + 1);
  if (g.script.scriptStep == 1 || std::any_of(step.actions.begin(), step.actions.end(), playsMusic))
    prepareNextPiece(g, s, g.script.scriptStep + 1);
  switch (step.ending) {
    // Most endings move the counter only when their condition holds. Otherwise the same step runs
    // again on the next tick, actions included.
    case Ending::next: g.script.scriptStep += 1; break;
    case Ending::waitKey:
      // Advances only when kwtt reports true. Until then the step repeats.
      if (kwtt(g)) {
        g.script.scriptStep += 1;
        // A language asked for while the player read takes over from what comes next: the
        // next picture as well as the next row.
        applyAskedLanguage(g);
      }
      break;
    case Ending::keyOrMusicEnd:
      // Stays while no key is down and the piece still plays. Either a key or the piece's end
      // stops the music, clears the key and advances.
      if (g.keyState == kKeyNone && g.musicPlaying) break;
      midistop(g);
      g.keyState = kKeyNone;
      g.script.scriptStep += 1;
      break;
    case Ending::keyOrTicks: {
      const KeyHeard& heard = step.heard;
      // With listenEvery 2, keys are heard only when stepTicks is even. A value of 0 or 1 means
      // every tick.
      const bool listens = g.script.stepTicks % std::max(heard.listenEvery, 1) == 0;
      if (listens && g.keyState != kKeyNone) {
        if (heard.takesKey) g.keyState = kKeyNone;
        for (const Action& a : heard.onKey) perform(g, a);
      } else if (step.ticks == 0 || g.script.stepTicks < step.ticks) {
        // Without a count the clock only keeps the listening rhythm.
        const int every = std::max(heard.listenEvery, 1);
        // Without a tick count, the clock wraps modulo listenEvery (with 2 it goes 0, 1, 0, 1), so
        // it never ends the step and only a key does. With a count of 100, stepTicks climbs to 100
        // and then falls through to advance.
        g.script.stepTicks = step.ticks == 0 ? (g.script.stepTicks + 1) % every : g.script.stepTicks + 1;
        break;
      }
      // Reached either after a heard key or when the count has run out. Both reset the clock for
      // the next keyOrTicks step.
      g.script.stepTicks = 0;
      g.script.scriptStep += 1;
      break;
    }
    case Ending::effect:
      // Repeats until the screen effect reports that it has finished.
      if (画面エフェクト処理(g)) g.script.scriptStep += 1;
      break;
    // The constructor has already checked that this label exists, so the jump never lands on 0.
    case Ending::jump: g.script.scriptStep = s.labelled(step.to); break;
    // Index 0 is the standard rule's sub-step and index 1 the double rule's. The sub-step runs at
    // the same counter, so its own ending decides where the counter goes.
    case Ending::byRule: doStep(g, s, step.byRule.at(g.menus.ruleSet == kRuleDouble ? 1 : 0)); break;
    case Ending::handOver:
      // The mode goes idle before the hand-over runs. A hand-over that calls evttr or evttr2 then
      // sets the new mode last, instead of having it overwritten by idle.
      総合(g, kModeIdle);
      step.handOver(g);
      break;
    case Ending::duelWait: タイマー待機初期(g, step.duel.seconds, step.duel.then, step.duel.skip); break;
    case Ending::custom: {
      const Outcome o = step.custom(g);
      switch (o.kind) {
        case Outcome::Kind::stay: break;
        case Outcome::Kind::next: g.script.scriptStep += 1; break;
        case Outcome::Kind::jump: {
          // Only to a label the step names; any other leaves the table, and the event stands
          // still.
          const auto& mayJump = step.customJumps;
          const bool declared = std::find(mayJump.begin(), mayJump.end(), o.label) != mayJump.end();
          // An undeclared label gives counter 0, which at() turns into nullptr, so run does
          // nothing from then on.
          g.script.scriptStep = declared ? s.labelled(o.label) : 0;
          break;
        }
        case Outcome::Kind::handedOver: break;
      }
      break;
    }
  }
}

}  // namespace

void run(GameState& g, const Sequence& s) {
  const Step* step = s.at(g.script.scriptStep);
  if (!step) return;  // no such step: the game stands still
  doStep(g, s, *step);
}

// Only rows 0 to 200 have labels. Any other number throws out_of_range.
std::string_view rowLabel(int n) {
  const auto& labels = rowLabels();
  if (n < 0 || n >= int(labels.size())) throw std::out_of_range("no dialogue row " + std::to_string(n));
  return labels[std::size_t(n)];
}

// Each row gives two steps. The first, labelled with the row, changes the music, then cuts to a
// picture, then shows the row. The second waits for a key, or jumps if a turn follows that row;
// when several turns match, the last one wins. For example, rows 32 to 45 give 28 steps.
std::vector<Step> rows(Scene scene, int first, int last, std::span<const RowCut> cuts, std::span<const Turn> turns) {
  std::vector<Step> out;
  for (int r = first; r <= last; ++r) {
    Step shown;
    shown.label = rowLabel(r);
    for (const RowCut& c : cuts) {
      if (c.row != r) continue;
      if (c.music) shown.actions.push_back(changeMusic(c.music));
      if (c.picture) shown.actions.push_back(cut(c.picture));
    }
    shown.actions.push_back(row(scene, r));
    out.push_back(std::move(shown));
    Step after = waitKey();
    for (const Turn& t : turns)
      if (t.afterRow == r) after = jump(t.to);
    out.push_back(std::move(after));
  }
  return out;
}

std::vector<Step> sceneChange(std::string_view label, std::string_view back, const SceneChange& c) {
  // A null or empty picture counts as black, so no opening step is built.
  const bool black = c.picture == nullptr || *c.picture == '\0';
  Step show = jump(back);
  // When the old music is stopped, the new piece starts together with the window rather than with
  // the picture.
  if (c.stopMusic && c.music) show.actions.push_back(playMusic(c.music));
  show.actions.push_back(showWindow());
  // atOnce hides the window and opens the picture in one step under a single effect. The stopSound
  // setting is not applied on this path.
  if (c.atOnce) return {named(label, waitKey()), act({hideWindow(), openPicture(c.picture)}), effect(), show};

  Step hide = act({hideWindow()});
  if (c.stopSound) hide.actions.insert(hide.actions.begin(), stopSound());
  std::vector<Action> load;
  if (c.stopMusic) load.push_back(stopMusic());
  if (c.music && !c.stopMusic) load.push_back(changeMusic(c.music));
  if (black) {
    // Only a non-null empty picture adds an explicit empty load. A null picture loads nothing.
    if (c.picture) load.push_back(loadPicture(""));
    show.actions.insert(show.actions.begin(), load.begin(), load.end());
    return {named(label, waitKey()), hide, effect(), show};
  }
  load.push_back(openPicture(c.picture));
  Step loading;
  loading.actions = std::move(load);
  // Wait for the key, close the window, run the effect, load, run the effect again, then show the
  // window and jump back to `back`. Every path starts with a waitKey step that carries the label.
  return {named(label, waitKey()), hide, effect(), loading, effect(), show};
}

std::vector<Step> closeAndHandOver(void (*next)(GameState&)) { return {act({hideWindow()}), effect(), handOver(next)}; }

std::vector<Step> closePictureAndHandOver(void (*next)(GameState&)) {
  return {act({closePicture()}), effect(), handOver(next)};
}

// The piece is played once under the final row. A key or the piece's end closes the window, then
// `next` takes over.
std::vector<Step> lastRow(Scene scene, int r, const char* piece, void (*next)(GameState&)) {
  std::vector<Step> out = {act({changeMusic(piece, kPlayOnce), row(scene, r)}), keyOrMusicEnd()};
  for (Step& s : closeAndHandOver(next)) out.push_back(std::move(s));
  return out;
}

namespace {

// Each entry pairs a number with an accessor whose table is a function-local static, built on the
// first lookup.
struct EventTable {
  EventNo no;
  const Sequence& (*steps)();
};
constexpr EventTable kEvents[] = {
    {kEventNotice, イベント_著作権},
    {kEventTitle, イベント_タイトル},
    {kEventOpening, イベント_オープニング},
    {kEventChallenge, イベント_対決前1},
    {kEventAccept, イベント_勝負する},
    {kEventForfeit, イベント_棄権する},
    {kEventDefeat, イベント_悠斗敗北},
    {kEventVictory, イベント_悠斗勝利},
    {kEventSpoilerGuard, イベント_ネタバレ防止},
};

struct TransitionTable {
  TransitionNo no;
  const Sequence& (*steps)();
};
constexpr TransitionTable kTransitions[] = {
    {kTransitionDuelOver, ゲーム終了前切り替え},    {kTransitionToMenu, メニュー画面前切り替え},
    {kTransitionFromMenu, メニュー画面後切り替え},  {kTransitionToStaffRoll, スタッフ前切り替え},
    {kTransitionToCharacters, VS画面前切り替え},    {kTransitionFromStaffRoll, スタッフ後切り替え},
    {kTransitionStoryDuel, ストーリーモード勝負前}, {kTransitionIntoDuel, VSモード勝負前},
};

}  // namespace

// A linear search. An unknown number gives nullptr.
const Sequence* eventSteps(EventNo no) {
  for (const EventTable& e : kEvents)
    if (e.no == no) return &e.steps();
  return nullptr;
}

const Sequence* transitionSteps(TransitionNo no) {
  for (const TransitionTable& t : kTransitions)
    if (t.no == no) return &t.steps();
  return nullptr;
}

// Calls every accessor, so every table is built and checked by its constructor at this point.
std::vector<const Sequence*> allSequences() {
  std::vector<const Sequence*> all;
  for (const EventTable& e : kEvents) all.push_back(&e.steps());
  for (const TransitionTable& t : kTransitions) all.push_back(&t.steps());
  return all;
}

}  // namespace steps

// Setting the counter to 1 and the tick count to 0 makes the next tick run the first step, which
// also starts the picture and music look-ahead.
void evttr(GameState& g, EventNo evttp) {
  applyAskedLanguage(g);
  総合(g, kModeEvent);
  g.script.eventNo = evttp;
  g.script.scriptStep = 1;
  g.script.stepTicks = 0;
}

void evttr2(GameState& g, TransitionNo evttp) {
  applyAskedLanguage(g);
  総合(g, kModeTransition);
  g.script.transitionNo = evttp;
  g.script.scriptStep = 1;
  g.script.stepTicks = 0;
}

// Only a visible message window and a step ending in waitKey or keyOrMusicEnd count. A rule step
// reports none, because its own ending is byRule.
RowWait waitingOnRow(const GameState& g) {
  const steps::Sequence* s = g.gameMode == kModeEvent        ? steps::eventSteps(g.script.eventNo)
                             : g.gameMode == kModeTransition ? steps::transitionSteps(g.script.transitionNo)
                                                             : nullptr;
  const steps::Step* step = s ? s->at(g.script.scriptStep) : nullptr;
  if (!step || !g.s.msgbx.visible) return RowWait::none;
  if (step->ending == steps::Ending::waitKey) return RowWait::key;
  if (step->ending == steps::Ending::keyOrMusicEnd) return RowWait::keyOrMusicEnd;
  return RowWait::none;
}

void シナリオ処理(GameState& g) {
  // A number without a table stands still.
  if (const steps::Sequence* s = steps::eventSteps(g.script.eventNo)) steps::run(g, *s);
}

void シナリオ処理2(GameState& g) {
  if (const steps::Sequence* s = steps::transitionSteps(g.script.transitionNo)) steps::run(g, *s);
}

// Any action with a non-empty name that is not a piece is treated as a picture. Nameless actions,
// such as sounds, are skipped.
std::set<std::string> namedMedia() {
  std::set<std::string> names;
  for (const steps::Sequence* s : steps::allSequences())
    for (const steps::Action& a : s->everyAction()) {
      if (!a.name || !*a.name) continue;
      using Kind = steps::Action::Kind;
      const bool piece = a.kind == Kind::playMusic || a.kind == Kind::changeMusic;
      names.insert(piece ? steps::music(a.name) : steps::picture(a.name));
    }
  return names;
}
