// The game as the layers around it see it: the answers read off the game's state.
#include "view/game_view.h"

#include "frame/game.h"
#include "frame/ids.h"
#include "frame/translation.h"
#include "scenario/scenario.h"

namespace view {

// This holds only when the main menu chose the story. Within it, event mode counts except for the
// notice and title events, and selecting counts only on the choices, boxes and rules screens.
bool GameView::storyInProgress() const {
  const GameState& g = game_->state;
  if (g.menus.menuChoice != kMenuStory) return false;
  switch (g.gameMode) {
    case kModeEvent: return g.script.eventNo != kEventNotice && g.script.eventNo != kEventTitle;
    case kModeSelecting:
      return g.selectScreen == kScreenChoices || g.selectScreen == kScreenBoxes || g.selectScreen == kScreenRules;
    case kModeTransition:
    case kModeDuelWait: return true;
    default: return false;
  }
}

RowWait GameView::rowWait() const {
  // Maps the game's own RowWait to the view's enum case by case; a value outside these cases is
  // reported as none.
  switch (waitingOnRow(game_->state)) {
    case ::RowWait::none: return RowWait::none;
    case ::RowWait::key: return RowWait::key;
    case ::RowWait::keyOrMusicEnd: return RowWait::keyOrMusicEnd;
  }
  return RowWait::none;
}

Moment GameView::moment() const {
  const GameState& g = game_->state;
  switch (g.gameMode) {
    case kModeSelecting:
      // Any selection screen not listed here is treated as the setup screen.
      switch (g.selectScreen) {
        case kScreenBoxes: return Moment::boxes;
        case kScreenRules: return Moment::rules;
        case kScreenMenu: return Moment::mainMenu;
        case kScreenCharacters: return Moment::characters;
        case kScreenChoices: return Moment::choices;
        default: return Moment::setup;
      }
    case kModeStaffRoll: return Moment::staffRoll;
    // A wait inside the duel shares the boxes moment with the box screen itself.
    case kModeDuelWait: return Moment::boxes;
    default: return Moment::other;
  }
}

bool GameView::selecting() const { return game_->state.gameMode == kModeSelecting; }

const GameState& GameView::state() const { return game_->state; }

Setup GameView::setup() const {
  // Both answers pass through number() to give the screen's 0..2 numbering.
  return {number(game_->state.settings.speedClass), number(game_->state.settings.fontChoice)};
}

std::string GameView::language() const { return currentLanguage(game_->state); }

void GameView::onRowShown(std::function<void(std::string_view, std::string_view)> hook) const {
  // The hook is stored in the game's state and replaces any earlier one. A const view can still
  // set it because it holds a non-const Game pointer.
  game_->state.hooks.rowShown = std::move(hook);
}

void GameView::onChoiceTaken(std::function<void(std::string_view)> hook) const {
  game_->state.hooks.choiceTaken = std::move(hook);
}

}  // namespace view
