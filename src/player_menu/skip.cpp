// Skipping what was read: the game's time run fast and every row read before moved on by
// itself, until a row not read before, a choice, a selection screen, the staff roll the first
// time, or any other input.
#include "player_menu/menu.h"

using platform::VK_RETURN;

namespace player_menu {

namespace {

// The mark kept in the rows read once the staff roll has been seen to its end.
constexpr const char* kStaffRollSeen = "staff roll seen";

}  // namespace

void PlayerMenu::rowShown(std::string_view key) {
  rowCameUp_ = true;
  rowWasRead_ = !key.empty() && read_.has(key);
  if (!key.empty()) read_.add(std::string(key));
}

void PlayerMenu::setSkip(bool on) {
  if (on == skipOn_) return;
  skipOn_ = on;
  session_.note(on ? "menu: skip on" : "menu: skip off");
  if (!skipping() && skipReturn_) {
    skipReturn_ = false;
    session_.keyUp(VK_RETURN);
  }
  drawMark();
}

void PlayerMenu::holdSkip(bool held) {
  if (held == skipHeld_) return;
  skipHeld_ = held;
  session_.note(held ? "menu: skip held" : "menu: skip let go");
  if (!skipping() && skipReturn_) {
    skipReturn_ = false;
    session_.keyUp(VK_RETURN);
  }
  drawMark();
}

bool PlayerMenu::skipStopsHere() const {
  const view::GameView game = session_.view();
  if (game.selecting()) return true;
  if (game.moment() == view::Moment::staffRoll && !read_.has(kStaffRollSeen)) return true;
  return game.rowWait() != view::RowWait::none && !rowWasRead_ && prefs_.skipUnread == 0;
}

bool PlayerMenu::skipRuns() const { return skipping() && (skipReturn_ || !skipStopsHere()); }

bool PlayerMenu::skipTick() {
  rowCameUp_ = false;
  if (skipReturn_) {
    skipReturn_ = false;
    session_.keyUp(VK_RETURN);
  } else if (const view::GameView game = session_.view();
             game.rowWait() != view::RowWait::none || game.moment() == view::Moment::staffRoll) {
    // A row read before moves on; a staff roll seen before hears the key it ends at (its
    // lines take none while they scroll).
    session_.keyDown(VK_RETURN);
    skipReturn_ = true;
  }
  session_.timer(platform::TimerId::total);
  watchSkip();
  return rowCameUp_;
}

void PlayerMenu::watchSkip() {
  const view::GameView game = session_.view();
  const bool rolling = game.moment() == view::Moment::staffRoll;
  if (inStaffRoll_ && !rolling) read_.add(kStaffRollSeen);
  inStaffRoll_ = rolling;
  // Skipping turned on ends where it stops; after a choice it may go on, as the player chose.
  if (skipOn_ && !skipReturn_ && skipStopsHere() &&
      !(game.moment() == view::Moment::choices && prefs_.skipAfterChoices != 0))
    setSkip(false);
  read_.keep(clock() * 1000);
}

}  // namespace player_menu
