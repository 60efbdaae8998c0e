// The player's menu: around the game, opened by Esc, the right button or a pad's Back from any
// moment. While it is open the game is paused (no tick, no input, its music and effect held);
// it offers the message history, the settings, saves and loads, the controls, and quitting.
#pragma once
#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "player_menu/history.h"
#include "player_menu/page.h"
#include "player_menu/preferences.h"
#include "player_menu/read_rows.h"
#include "session/save_file.h"
#include "session/session.h"
#include "view/lettering.h"
#include "view/words.h"

namespace player_menu {

// Every word the menu shows, for the translations' checks.
std::vector<MenuWord> menuWords();
// The translations' key of the menu's words.
inline constexpr std::string_view kMenuPlace = "player's menu";

class PlayerMenu : public platform::Handlers {
 public:
  // Where the player's files are: the config folder (preferences), the saves folder and the
  // pictures folder (screenshots).
  struct Places {
    std::filesystem::path config;
    std::filesystem::path saves;
    // The desktop's pictures folder, asked for each screenshot (nothing: screenshots are
    // refused).
    std::function<std::filesystem::path()> pictures;
  };
  PlayerMenu(platform::Platform& host, session::Session& session, Places places);
  ~PlayerMenu() override;

  void load() override;
  void keyDown(int keyCode) override;
  void keyRepeat(int keyCode) override;
  void keyUp(int keyCode) override;
  void pointerMove(int x, int y) override;
  void pointerDown(int x, int y) override;
  void pointerUp(int x, int y) override;
  void wheel(int notches) override;
  void paint() override;
  void unload() override;
  void timer(platform::TimerId id) override;
  bool musicWatchIdle() const override { return open() || session_.musicWatchIdle(); }
  void menu() override;
  void extra(Extra which, bool down) override;
  // A load replays its save a slice at a time, the loading page in front.
  bool busy() const override;
  void work(const std::function<bool()>& more) override;

  using Page = player_menu::Page;
  using Item = player_menu::Item;
  Page page() const { return page_; }
  bool open() const { return page_ != Page::closed; }
  // A question or a message over the page (overwrite? delete? quit? a load refused).
  bool asking() const { return dialog_.has_value(); }
  const std::string& dialogText() const;
  int cursor() const { return cursor_; }
  const History& history() const { return history_; }
  // The moment each row of the history was first shown at (by its number in History::added):
  // the tick after which it stood waiting, and the state's fingerprint then.
  struct Moment {
    std::int64_t tick = 0;
    std::uint64_t fingerprint = 0;
  };
  const Moment* momentOf(std::size_t entry) const;
  // The line chosen on a page of lines that may be chosen (its entry), or -1.
  int chosenLine() const { return chosenLine_; }
  // Puts the game back at the moment history entry `entry` was first shown: a load of the
  // session's own journal cut there. Everything after it is gone.
  void goBack(std::size_t entry);
  const Preferences& preferences() const { return prefs_; }
  // The clock a save is stamped with (seconds since 1970); tests fix it.
  std::function<std::int64_t()> clock = [] { return std::int64_t(std::time(nullptr)); };

  // The items of the page in front, or the question's answers, where they lie in the picture;
  // for the pointer and tests.
  std::vector<Item> items() const;

  // Asks a question over the page, its answers in buttons; `then` hears the one taken. A
  // question of two starts on the second (a yes-or-no on no).
  void ask(std::string text, std::vector<std::string> options, std::function<void(int)> then);
  // A message over the page: any key or click closes it.
  void tell(std::string text);
  // Where the question or message lies: its box, its text in lines and the room each line's
  // ink takes, and its answers' buttons. The box grows with the text up to what the picture
  // holds; text beyond that is cut with an ellipsis, never over the buttons.
  struct DialogLayout {
    Box box;
    std::vector<std::string> lines;
    std::vector<Box> lineBoxes;
    std::vector<Item> buttons;
  };
  DialogLayout dialogLayout() const;

  // The comforts around the running game: the picture shown whole without the message window
  // and overlays; the automatic advance turned on and off; a short notice in a corner.
  bool hidden() const { return hidden_; }
  // The marks over the running game: the one in the top right corner and the Continue button
  // at the game's main menu (nullptr while not shown).
  const Surface* mark() const { return markShown_ ? &mark_ : nullptr; }
  const Surface* continueButton() const { return continueShown_ ? &continue_ : nullptr; }
  // The quick bar along the bottom edge, while shown; where its buttons lie; its words.
  const Surface* quickBar() const { return barShown_ ? &bar_ : nullptr; }
  static Box barButton(std::size_t i);
  static std::vector<MenuWord> barWords();
  static constexpr int kBarHeight = 30;
  bool autoAdvancing() const { return autoOn_; }
  // Skipping: while Ctrl or a pad's right shoulder is held, or turned on by Tab or the left
  // shoulder; it runs the game's time fast and moves rows read before on by themselves.
  bool skipping() const { return (skipHeld_ || skipOn_) && !open() && !hidden_; }
  const ReadRows& readRows() const { return read_; }
  const std::string& notice() const { return notice_; }

  // For the pages: what they read and draw with, and what they may do.
  platform::Platform& host() const { return host_; }
  session::Session& session() const { return session_; }
  Preferences& prefs() { return prefs_; }
  const Places& places() const { return places_; }
  Lettering& lettering() { return lettering_; }
  const Lettering& lettering() const { return lettering_; }
  Surface& cover() { return cover_; }
  void setCursor(int item) { cursor_ = item; }
  // The menu's words in the player's language, and whether it writes in Latin letters.
  std::string t(std::string_view japanese) const;
  bool inLatinLetters() const { return words_ != nullptr; }
  // A list of the setup screen's answers ("#" between them) in the player's language.
  std::string answers(view::SetupQuestion question) const;
  // Numbers as the language writes them: a slot's, a volume's, the window's multiple.
  std::string written(int n) const;
  std::string percent(int n) const;
  std::string times(int n) const;
  // The save slots as the save and load pages list them, read when one of them opens: the quick
  // slot is F5's alone, listed for loading once it holds something.
  const std::vector<SlotEntry>& slots() const { return slots_; }
  void readSlots();
  // Goes to another page (its cursor at its start), or back: to the main page, or out of the
  // menu from the main page or a page the game's own keys opened.
  void go(Page page);
  void back();
  void close();
  // The cursor's sound: a move, or a decision.
  void cue(bool decided);
  void applyVolumes();
  void keepPreferences();
  // The automatic advance on or off (the setting's delay, or the shortest while it is off).
  void setAutoAdvance(bool on);
  // The menu's words read again for the language the host speaks now.
  void readWords();
  // Saves the game in `slot` and says how it went; loads the save in `slot`, the loading page
  // in front; quits the game (after an automatic save).
  void save(const std::string& slot);
  void loadSlot(const std::string& slot);
  void quit();
  void toTitle();
  // Stops a load under way: the running game is as it was.
  void cancelLoading();

 private:
  struct Dialog {
    std::string text;
    std::vector<std::string> options;  // none: a message, any key closes it
    int cursor = 0;
    std::function<void(int)> then;
  };

  const MenuPage& front() const { return *menuPage(page_); }
  void openAt(Page page);
  void draw();
  void drawLines(const MenuPage& p);
  void drawDialog();
  // Moves the cursor, a value or the lines for a movement key; false for any other key.
  bool move(int k);
  void up();
  void down();
  void change(int by);
  void decide();
  // The page's own items, without a question over them.
  std::vector<Item> pageItems() const;
  // The replay of a save's journal begun: "" or why not.
  std::string startLoading(platform::Journal journal, std::optional<std::uint64_t> fingerprint);
  std::string loadingName() const;
  void finishLoading();
  void refuseLoad(const std::string& why);
  void autosave();
  std::string caption() const;
  int itemAt(int x, int y) const;
  int lineCount() const;
  // The entry of the line that may be chosen under (x, y), or -1.
  int lineAt(int x, int y) const;
  void scroll(int lines);
  // Moves the chosen line to the entry before (-1) or after (1) it, the view following it.
  void chooseLine(int by);
  void showChosenLine();
  void advanceByItself();
  // A key, a click or a button of the player's layer while the game runs: true when it was
  // taken (and must not reach the game).
  bool comfortKey(int k);
  // Skipping turned on or off (by Tab or the left shoulder), held (Ctrl, the right shoulder).
  void setSkip(bool on);
  void holdSkip(bool held);
  // Whether skipping runs now, and where it stops by itself; one tick of it (true when a row
  // came up, which gets a frame before the next).
  bool skipRuns() const;
  bool skipStopsHere() const;
  bool skipTick();
  // Each tick of the game's own: skipping turned on ends at a stop; the staff roll seen to
  // its end is remembered; the rows read are kept.
  void watchSkip();
  // A row came up: whether it was read before, and it is read now.
  void rowShown(std::string_view key);
  void hide();
  void show();
  void toggleAuto();
  void screenshot();
  // A notice in a corner for a few seconds ("" none); the mark redrawn (the notice, or the
  // automatic advance's mark).
  void say(std::string text);
  void drawMark();
  void fadeMark();
  // Each over `under`, the game's picture as it is now.
  void drawBadge(Surface& badge, const Surface& under, const std::string& text, int arrows, int right, int bottomOrTop,
                 bool atBottom, int alpha);
  // Whether the game's main menu is up (looked at each tick, or `again` after a save), and the
  // newest save for Continue; and Continue itself (false when there is nothing to continue).
  void watchMainMenu(bool again = false);
  bool continueGame();
  // The quick bar: drawn, told of the pointer, clicked (true when the click was the bar's).
  void drawBar(const Surface& under);
  void pointerOverBar(int x, int y);
  bool clickOnBar(int x, int y);
  void backOneRow();
  // F5 and F9: the quick save, and its load (asked first in the middle of the story).
  void quickSave();
  void quickLoad();

  platform::Platform& host_;
  session::Session& session_;
  Places places_;
  Preferences prefs_;
  History history_;
  Lettering lettering_;
  std::shared_ptr<const platform::Catalogue> words_;
  Surface backdrop_{"menu backdrop", platform::kClientWidth, platform::kClientHeight};
  Surface cover_{"menu", platform::kClientWidth, platform::kClientHeight};

  Page page_ = Page::closed;
  int cursor_ = 0;
  // The cursor of each page that keeps it, while the menu is open.
  std::array<int, 8> kept_{};
  bool byShortcut_ = false;  // the page in front was opened by the game's own keys
  int scroll_ = 0;           // lines hidden below the view: 0 shows the newest at the bottom
  int chosenLine_ = -1;      // the entry of the lines chosen, -1 none
  std::map<std::size_t, Moment> moments_;
  std::size_t momentRow_ = 0;  // the row whose moment the session is to take
  std::optional<Dialog> dialog_;
  std::vector<SlotEntry> slots_;
  std::string pendingLoad_;  // the slot a load waits for its first slice to begin
  std::string loadingSlot_;  // the slot being loaded
  std::future<SaveToLoad> reading_;
  std::future<SaveToLoad> abandoned_;  // a reading whose load was cancelled
  view::Setup mine_;                   // the player's settings when the load began
  std::string myLanguage_;
  History historyBefore_;  // the history when the load began, for a load refused or cancelled

  // What the game holds down: its releases still reach it while the menu is open.
  std::set<int> gameKeys_;
  bool gameClick_ = false;
  // The keys of the player's layer held down, and a click that showed the picture again:
  // their releases are not the game's.
  std::set<int> comfortKeys_;
  bool comfortClick_ = false;

  // Auto-advance: the row waited on, and for how many ticks.
  std::size_t waitedRow_ = 0;
  int waitedTicks_ = 0;
  bool releaseReturn_ = false;
  bool volumesSet_ = false;
  bool autoOn_ = false;  // the automatic advance: from the setting, turned over by A

  // The rows read, in the user's file, and skipping.
  ReadRows read_;
  bool skipHeld_ = false, skipOn_ = false;
  bool skipReturn_ = false;   // skipping's Return is down, let go at its next tick
  bool rowWasRead_ = false;   // the row on show was read before it came up this time
  bool rowCameUp_ = false;    // a row came up since skipping's last tick
  bool inStaffRoll_ = false;  // the staff roll plays, not loaded into

  // The picture shown whole: the game's layer alone, the game paused until any input.
  bool hidden_ = false;
  Surface whole_{"picture shown whole", platform::kClientWidth, platform::kClientHeight};
  // The mark in a corner: a notice for its ticks, else "Auto".
  std::string notice_;
  int noticeTicks_ = 0;
  Surface mark_{"mark", 1, 1};
  bool markShown_ = false;
  // The Continue button at the game's main menu, while a save exists.
  Surface continue_{"continue", 1, 1};
  bool continueShown_ = false;
  // The quick bar: shown, the pointer in the lowest strip, the button under it (-1 none).
  Surface bar_{"quick bar", 1, 1};
  bool barShown_ = false;
  bool pointerLow_ = false;
  int barHover_ = -1;
  bool atMainMenu_ = false;
  std::string newestSave_;
  std::uint64_t markUnder_ = 0;  // the game's picture the mark was drawn over
};

}  // namespace player_menu
