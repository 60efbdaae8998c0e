// The player's menu: around the game, opened by Esc, the right button or a pad's Back from any
// moment. While it is open the game is paused (no tick, no input, its music and effect held);
// it offers the message history, the settings, saves and loads, the controls, and quitting.
#pragma once
#include <ctime>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "player_menu/history.h"
#include "player_menu/preferences.h"
#include "session/save_file.h"
#include "session/session.h"
#include "view/lettering.h"
#include "view/words.h"

namespace player_menu {

// The game's lettering and drawing helpers, which the menu draws its pages with.
using view::Box;
using view::darken;
using view::frame;
using view::Lettering;
using view::Pixel;
using view::shade;
using view::shrinkInto;
using view::Surface;

// A word of the menu and the room it has: `width` pixels of one row in glyphs of `cell`.
struct MenuWord {
  std::string_view japanese;
  int width, cell;
};
// Every word the menu shows, for the translations' checks.
std::vector<MenuWord> menuWords();
// The translations' key of the menu's words.
inline constexpr std::string_view kMenuPlace = "player's menu";

class PlayerMenu : public platform::Handlers {
 public:
  // Where the player's files are: the config folder (preferences) and the saves folder.
  struct Places {
    std::filesystem::path config;
    std::filesystem::path saves;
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
  // A load replays its save a slice at a time, the loading page in front.
  bool busy() const override;
  void work(const std::function<bool()>& more) override;

  enum class Page { closed, main, history, settings, save, load, controls, loading };
  Page page() const { return page_; }
  bool open() const { return page_ != Page::closed; }
  // A question or a message over the page (overwrite? delete? quit? a load refused).
  bool asking() const { return dialog_.has_value(); }
  const std::string& dialogText() const;
  int cursor() const { return cursor_; }
  const History& history() const { return history_; }
  const Preferences& preferences() const { return prefs_; }
  // The clock a save is stamped with (seconds since 1970); tests fix it.
  std::function<std::int64_t()> clock = [] { return std::int64_t(std::time(nullptr)); };

  // The items of the page in front, where they lie in the picture; for the pointer and tests.
  struct Item {
    Box box;
    std::string label;
  };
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

 private:
  struct Dialog {
    std::string text;
    std::vector<std::string> options;  // none: a message, any key closes it
    int cursor = 0;
    std::function<void(int)> then;
  };

  void openAt(Page page);
  void close();
  void go(Page page);
  void draw();
  void drawDialog();
  // Moves the cursor, a value or the history for a movement key; false for any other key.
  bool move(int k);
  void up();
  void down();
  void change(int by);
  void decide();
  void back();
  void decideMain();
  void decideSlot();
  void cue(bool decided);
  void applyVolumes();
  void keepPreferences();
  // The menu's words in the player's language: read again when the language changes.
  void readWords();
  std::string t(std::string_view japanese) const;
  // A list of the setup screen's answers ("#" between them) in the player's language.
  std::string answers(view::SetupQuestion question) const;
  // Numbers as the language writes them: a slot's, a volume's, the window's multiple.
  std::string number(int n) const;
  std::string percent(int n) const;
  std::string times(int n) const;
  void save(const std::string& slot);
  // The replay of a save's journal begun: "" or why not.
  std::string startLoading(platform::Journal journal, std::uint64_t fingerprint);
  void finishLoading();
  void refuseLoad(const std::string& why);
  void cancelLoading();
  void autosave();
  bool storyInProgress() const;
  std::string caption() const;
  int itemAt(int x, int y) const;
  int historyLines() const;
  void scrollHistory(int lines);
  void advanceByItself();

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
  int mainCursor_ = 0;
  bool historyByShortcut_ = false;
  int historyScroll_ = 0;  // lines hidden below the view: 0 shows the newest at the bottom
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

  // Auto-advance: the row waited on, and for how many ticks.
  std::size_t waitedRow_ = 0;
  int waitedTicks_ = 0;
  bool releaseReturn_ = false;
  bool volumesSet_ = false;
};

}  // namespace player_menu
