// The SDL host under the dummy video driver: keys it keeps for itself, the window it opens,
// what it remembers of it and how the player's menu sets it.
#include "platform/host/sdl_host.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/copy_lock.h"
#include "platform/host/host_keys.h"
#include "support/test_game.h"

namespace fs = std::filesystem;
using platform::HostAction;
using platform::SdlHost;
using testing_support::readFile;

namespace {

// A key event as SDL delivers it.
struct Key {
  bool down;
  SDL_Keycode sym;
  Uint16 mod = KMOD_NONE;
  bool repeat = false;
};

SDL_Event eventOf(const Key& k) {
  SDL_Event e{};
  e.type = k.down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = k.down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = k.repeat;
  e.key.keysym.sym = k.sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(k.sym);
  e.key.keysym.mod = k.mod;
  return e;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = Uint8(id);
  return e;
}

// A game that records what it is given; its start-up queues the keys of a case, then the
// other events, then a close (unless told not to), so the host's loop runs them and ends.
struct KeyRecorder : platform::Handlers {
  std::vector<Key> script;
  std::vector<SDL_Event> events;
  bool thenQuit = true;
  std::vector<std::string> got;
  int paints = 0;
  bool unloaded = false;
  void load() override {
    for (const Key& k : script) {
      SDL_Event e = eventOf(k);
      SDL_PushEvent(&e);
    }
    for (SDL_Event e : events) SDL_PushEvent(&e);
    if (!thenQuit) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  void keyDown(int code) override { got.push_back("down " + std::to_string(code)); }
  void keyRepeat(int code) override { got.push_back("repeat " + std::to_string(code)); }
  void keyUp(int code) override { got.push_back("up " + std::to_string(code)); }
  void pointerMove(int x, int y) override { got.push_back("move " + std::to_string(x) + " " + std::to_string(y)); }
  void pointerDown(int, int) override {}
  void pointerUp(int, int) override {}
  void wheel(int) override {}
  void paint() override { ++paints; }
  void unload() override { unloaded = true; }
  void timer(platform::TimerId) override {}
  void menu() override { got.push_back("menu"); }
};

struct Folders {
  Folders() {
    std::string pattern = (fs::temp_directory_path() / "dicepalace-sdl-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    root = pattern;
    fs::create_directories(root / "game");
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  SdlHost::Options options() const {
    SdlHost::Options o;
    o.gameFolder = root / "game";
    const fs::path base = root;
    o.env = [base](const char* name) -> std::optional<std::string> {
      if (std::string(name) == "XDG_CONFIG_HOME") return (base / "config").string();
      if (std::string(name) == "XDG_DATA_HOME") return (base / "data").string();
      if (std::string(name) == "SDL_VIDEODRIVER") return std::string("dummy");
      return std::nullopt;
    };
    return o;
  }
  fs::path windowConf() const { return root / "config" / "dicepalace" / "window.conf"; }
  // A runtime folder of this test's own (mode `mode`), so that copies of the game or of the
  // tests running beside it are never met.
  SdlHost::Options lockedOptions(fs::perms mode = fs::perms::owner_all) const {
    fs::create_directories(root / "run");
    fs::permissions(root / "run", mode);
    SdlHost::Options o = options();
    const fs::path base = root;
    o.env = [base, inner = o.env](const char* name) -> std::optional<std::string> {
      if (std::string(name) == "XDG_RUNTIME_DIR") return (base / "run").string();
      return inner(name);
    };
    return o;
  }
  fs::path root;
};

}  // namespace

TEST(SdlHost, HostKeysNeverReachTheGame) {
  const Uint16 alt = KMOD_LALT, ctrl = KMOD_LCTRL;
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::vector<std::string> reached;
    bool fullscreen, quit;
  } cases[] = {
      {"plain keys pass",
       {{true, SDLK_RETURN}, {false, SDLK_RETURN}, {true, SDLK_a}, {true, SDLK_a, 0, true}, {false, SDLK_a}},
       {"down 13", "up 13", "down 65", "repeat 65", "up 65"},
       false,
       false},
      {"Alt+Enter, Alt let go first",
       {{true, SDLK_LALT, alt}, {true, SDLK_RETURN, alt}, {false, SDLK_LALT}, {false, SDLK_RETURN}},
       {},
       true,
       false},
      {"Alt+Enter held: its repeats toggle nothing",
       {{true, SDLK_LALT, alt},
        {true, SDLK_RETURN, alt},
        {true, SDLK_RETURN, alt, true},
        {true, SDLK_RETURN, 0, true},
        {false, SDLK_RETURN, alt},
        {false, SDLK_LALT}},
       {},
       true,
       false},
      {"Alt+keypad Enter twice: back to a window",
       {{true, SDLK_RALT, KMOD_RALT},
        {true, SDLK_KP_ENTER, KMOD_RALT},
        {false, SDLK_KP_ENTER, KMOD_RALT},
        {true, SDLK_KP_ENTER, KMOD_RALT},
        {false, SDLK_KP_ENTER, KMOD_RALT},
        {false, SDLK_RALT}},
       {},
       false,
       false},
      {"F11", {{true, SDLK_F11}, {true, SDLK_F11, 0, true}, {false, SDLK_F11}}, {}, true, false},
      {"F11 with Shift is still F11, Shift still the game's",
       {{true, SDLK_LSHIFT, KMOD_LSHIFT},
        {true, SDLK_F11, KMOD_LSHIFT},
        {false, SDLK_F11, KMOD_LSHIFT},
        {false, SDLK_LSHIFT}},
       {"down 16", "up 16"},
       true,
       false},
      {"Ctrl+Q closes; nothing after it is read",
       {{true, SDLK_UP}, {true, SDLK_LCTRL, ctrl}, {true, SDLK_q, ctrl}, {false, SDLK_q}, {true, SDLK_DOWN}},
       {"down 38"},
       false,
       true},
      {"Q alone is the game's", {{true, SDLK_q}, {false, SDLK_q}}, {"down 81", "up 81"}, false, false},
      {"a Return down before Alt still comes up",
       {{true, SDLK_RETURN}, {true, SDLK_LALT, alt}, {false, SDLK_RETURN, alt}, {false, SDLK_LALT}},
       {"down 13", "up 13"},
       false,
       false},
      {"a Return held before Alt: its repeats and release stay the game's",
       {{true, SDLK_RETURN},
        {true, SDLK_LALT, alt},
        {true, SDLK_RETURN, alt, true},
        {false, SDLK_RETURN, alt},
        {false, SDLK_LALT}},
       {"down 13", "repeat 13", "up 13"},
       false,
       false},
      {"Ctrl+Return: the Return is the game's",
       {{true, SDLK_LCTRL, ctrl}, {true, SDLK_RETURN, ctrl}, {false, SDLK_RETURN, ctrl}, {false, SDLK_LCTRL}},
       {"down 13", "up 13"},
       false,
       false},
      {"Esc asks for the menu once, however long it is held",
       {{true, SDLK_ESCAPE}, {true, SDLK_ESCAPE, 0, true}, {true, SDLK_ESCAPE, 0, true}, {false, SDLK_ESCAPE}},
       {"menu"},
       false,
       false},
      {"an Esc held from before the window had the keyboard is not the game's either",
       {{true, SDLK_ESCAPE, 0, true}, {false, SDLK_ESCAPE}},
       {},
       false,
       false},
      {"Shift+Esc: the menu, and the Shift stays the game's",
       {{true, SDLK_LSHIFT, KMOD_LSHIFT},
        {true, SDLK_ESCAPE, KMOD_LSHIFT},
        {false, SDLK_ESCAPE, KMOD_LSHIFT},
        {false, SDLK_LSHIFT}},
       {"down 16", "menu", "up 16"},
       false,
       false},
      {"Esc pressed twice asks twice; a Return between is the game's",
       {{true, SDLK_ESCAPE}, {false, SDLK_ESCAPE}, {true, SDLK_RETURN}, {false, SDLK_RETURN}, {true, SDLK_ESCAPE}},
       {"menu", "down 13", "up 13", "menu"},
       false,
       false},
      {"Page Up and Page Down are the game's",
       {{true, SDLK_PAGEUP}, {true, SDLK_PAGEUP, 0, true}, {false, SDLK_PAGEUP}, {true, SDLK_PAGEDOWN}},
       {"down 33", "repeat 33", "up 33", "down 34"},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folders folders;
    KeyRecorder game;
    game.script = c.keys;
    bool fullscreen = false;
    {
      SdlHost host(folders.options());
      EXPECT_EQ(host.run(game), 0);
      fullscreen = SDL_GetWindowFlags(host.sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    EXPECT_EQ(game.got, c.reached);
    EXPECT_EQ(fullscreen, c.fullscreen);
    EXPECT_TRUE(game.unloaded) << "closing and Ctrl+Q both unload the game";
    EXPECT_NE(readFile(folders.windowConf()).find(c.fullscreen ? "fullscreen=1" : "fullscreen=0"), std::string::npos);
  }
}

// Either Ctrl held is one input of the player's layer (it skips while held), told once as it
// goes down and once as the last Ctrl comes up; it never reaches the game as a key, and Ctrl+Q
// still closes.
TEST(SdlHost, EitherCtrlHeldIsOneExtraInput) {
  struct CtrlRecorder : KeyRecorder {
    void extra(Extra which, bool down) override {
      if (which == Extra::ctrl) got.push_back(down ? "ctrl held" : "ctrl let go");
    }
  };
  const Uint16 left = KMOD_LCTRL, right = KMOD_RCTRL;
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::vector<std::string> reached;
  } cases[] = {
      {"held and let go, its repeats unheard",
       {{true, SDLK_LCTRL, left}, {true, SDLK_LCTRL, left, true}, {false, SDLK_LCTRL}},
       {"ctrl held", "ctrl let go"}},
      {"both held, let go one at a time",
       {{true, SDLK_LCTRL, left}, {true, SDLK_RCTRL, left | right}, {false, SDLK_LCTRL, right}, {false, SDLK_RCTRL}},
       {"ctrl held", "ctrl let go"}},
      {"a Return while Ctrl is held is the game's",
       {{true, SDLK_RCTRL, right}, {true, SDLK_RETURN, right}, {false, SDLK_RETURN, right}, {false, SDLK_RCTRL}},
       {"ctrl held", "down 13", "up 13", "ctrl let go"}},
      {"Ctrl+Q closes", {{true, SDLK_LCTRL, left}, {true, SDLK_q, left}, {false, SDLK_q}}, {"ctrl held"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folders folders;
    CtrlRecorder game;
    game.script = c.keys;
    {
      SdlHost host(folders.options());
      EXPECT_EQ(host.run(game), 0);
    }
    EXPECT_EQ(game.got, c.reached);
  }
}

TEST(SdlHost, WindowOpensAtTheWholeScaleOrAsThePlayerLeftIt) {
  // The dummy driver's desktop is 1024 x 768: one whole multiple.
  struct Case {
    const char* what;
    std::string memory;
    int w, h;
    bool fullscreen, maximized = false;
  } cases[] = {
      {"first run", "", 731, 544, false},
      {"a remembered size", "width=900\nheight=600\nfullscreen=0\n", 900, 600, false},
      {"remembered fullscreen", "width=800\nheight=650\nfullscreen=1\n", 800, 650, true},
      {"a size from a larger monitor", "width=2193\nheight=1632\nfullscreen=0\n", 731, 544, false},
      {"damaged memory", "width=x\n", 731, 544, false},
      {"remembered maximised", "width=900\nheight=600\nfullscreen=0\nmaximized=1\n", 900, 600, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folders folders;
    if (!c.memory.empty()) {
      fs::create_directories(folders.windowConf().parent_path());
      std::ofstream(folders.windowConf()) << c.memory;
    }
    KeyRecorder game;
    SdlHost host(folders.options());
    host.run(game);
    const Uint32 flags = SDL_GetWindowFlags(host.sdlWindow());
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_EQ(bool(flags & SDL_WINDOW_FULLSCREEN_DESKTOP), c.fullscreen);
    int w = 0, h = 0;
    SDL_GetWindowSize(host.sdlWindow(), &w, &h);
    if (!c.fullscreen) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
    std::ostringstream kept;
    kept << "width=" << c.w << "\nheight=" << c.h << "\nfullscreen=" << (c.fullscreen ? 1 : 0) << "\n";
    if (c.maximized) kept << "maximized=1\n";
    EXPECT_EQ(readFile(folders.windowConf()), kept.str()) << "the windowed size is kept, also while fullscreen";
  }
}

// Maximised by the window manager, the window is remembered so, with the size to go back to;
// restored, it is remembered as a plain window again.
TEST(SdlHost, AMaximisedWindowIsRememberedAsMaximised) {
  for (const bool restoredAfter : {false, true}) {
    SCOPED_TRACE(restoredAfter);
    Folders folders;
    fs::create_directories(folders.windowConf().parent_path());
    std::ofstream(folders.windowConf()) << "width=900\nheight=600\nfullscreen=0\n";
    KeyRecorder game;
    game.events = {windowEvent(SDL_WINDOWEVENT_MAXIMIZED)};
    if (restoredAfter) game.events.push_back(windowEvent(SDL_WINDOWEVENT_RESTORED));
    SdlHost host(folders.options());
    host.run(game);
    EXPECT_EQ(readFile(folders.windowConf()),
              std::string("width=900\nheight=600\nfullscreen=0\n") + (restoredAfter ? "" : "maximized=1\n"));
  }
}

TEST(SdlHost, HostActionForSingleEvents) {
  struct Case {
    Key key;
    HostAction action;
  } cases[] = {
      {{true, SDLK_F11}, HostAction::ToggleFullscreen},
      {{true, SDLK_F11, 0, true}, HostAction::Swallow},
      {{true, SDLK_RETURN, KMOD_LALT}, HostAction::ToggleFullscreen},
      {{true, SDLK_RETURN, KMOD_LALT | KMOD_LCTRL}, HostAction::None},
      {{true, SDLK_q, KMOD_RCTRL}, HostAction::Quit},
      {{true, SDLK_q, KMOD_LCTRL | KMOD_LALT}, HostAction::None},
      {{false, SDLK_q, KMOD_LCTRL}, HostAction::None},  // a release is the host's only through its press
      {{true, SDLK_LALT, KMOD_LALT}, HostAction::Swallow},
      {{false, SDLK_RGUI}, HostAction::Swallow},
      {{true, SDLK_LSHIFT, KMOD_LSHIFT}, HostAction::None},
      {{true, SDLK_F10}, HostAction::None},
      {{true, SDLK_ESCAPE}, HostAction::Menu},
      {{true, SDLK_ESCAPE, KMOD_LCTRL | KMOD_LSHIFT}, HostAction::Menu},
      {{true, SDLK_ESCAPE, 0, true}, HostAction::Swallow},
      {{false, SDLK_ESCAPE}, HostAction::Swallow},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::hostActionFor(eventOf(c.key).key), c.action) << SDL_GetKeyName(c.key.sym);
}

TEST(SdlHost, KeysReachTheGameAsTheDesktopsVirtualKeys) {
  struct Case {
    SDL_Keycode sym;
    int code;
  } cases[] = {
      {SDLK_RETURN, 13},
      {SDLK_KP_ENTER, 13},
      {SDLK_LSHIFT, 16},
      {SDLK_RSHIFT, 16},
      {SDLK_LEFT, 37},
      {SDLK_UP, 38},
      {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},
      {SDLK_SPACE, 32},
      {SDLK_ESCAPE, 27},
      {SDLK_BACKSPACE, 8},
      {SDLK_TAB, 9},
      {SDLK_PAGEUP, 33},
      {SDLK_PAGEDOWN, 34},
      {SDLK_a, 'A'},
      {SDLK_z, 'Z'},
      {SDLK_0, '0'},
      {SDLK_9, '9'},
      // Any other key is still a key to the game's waits.
      {SDLK_F5, 116},
      {SDLK_F9, 120},
      {SDLK_F12, 123},
      {SDLK_PRINTSCREEN, 44},
      {SDLK_F1, 0xFF},
      {SDLK_KP_5, 0xFF},
      {SDLK_LCTRL, 0xFF},
      {SDLK_CAPSLOCK, 0xFF},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::virtualKeyFor(c.sym), c.code) << SDL_GetKeyName(c.sym);
}

// What the window tells the host: a repaint for each expose, and a close that unloads the
// game and reads nothing after it.
TEST(SdlHost, ExposeRepaintsAndClosingUnloads) {
  const auto run = [](std::vector<SDL_Event> events, bool thenQuit) {
    Folders folders;
    KeyRecorder game;
    game.events = std::move(events);
    game.thenQuit = thenQuit;
    SdlHost host(folders.options());
    EXPECT_EQ(host.run(game), 0);
    return game;
  };
  const KeyRecorder plain = run({}, true);
  EXPECT_GE(plain.paints, 1) << "the first picture";
  const KeyRecorder exposed = run({windowEvent(SDL_WINDOWEVENT_EXPOSED), windowEvent(SDL_WINDOWEVENT_EXPOSED)}, true);
  EXPECT_EQ(exposed.paints, plain.paints + 2);

  const KeyRecorder closed =
      run({eventOf({true, SDLK_UP}), windowEvent(SDL_WINDOWEVENT_CLOSE), eventOf({true, SDLK_DOWN})}, false);
  EXPECT_TRUE(closed.unloaded);
  EXPECT_EQ(closed.got, std::vector<std::string>{"down 38"});
}

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// The window opens under a pointer resting where it is: that place is no move of the
// player's, nor is the place where the pointer comes back in; the moves after each are.
TEST(SdlHost, APointerRestingAsTheWindowOpensOrEntersChoosesNothing) {
  Folders folders;
  KeyRecorder game;
  game.events = {
      motion(300, 200), motion(310, 200), windowEvent(SDL_WINDOWEVENT_LEAVE), windowEvent(SDL_WINDOWEVENT_ENTER),
      motion(400, 250), motion(420, 250)};
  SdlHost host(folders.options());
  EXPECT_EQ(host.run(game), 0);
  EXPECT_EQ(game.got, (std::vector<std::string>{"move 310 200", "move 420 250"}));
}

// A game whose menu, opened by Esc, sets the window as the player's menu would; the mode is
// read there and written down.
struct MenuGame : KeyRecorder {
  SdlHost* host = nullptr;
  std::function<void(SdlHost&)> inMenu;
  std::optional<platform::WindowMode> seen;
  void menu() override {
    if (inMenu) inMenu(*host);
    seen = host->windowMode();
  }
};

// The window's mode as the player's menu sees and sets it, before the window opens and in
// it. The dummy driver's desktop (1024 x 768) holds one whole multiple, so every scale asked
// for comes to 1; the multiples of larger desktops are the scaling tests'.
TEST(SdlHost, ThePlayersMenuSeesAndSetsTheWindowsMode) {
  using platform::WindowMode;
  using Change = std::function<void(SdlHost&)>;
  const Change nothing = [](SdlHost&) {};
  const Change fullscreen = [](SdlHost& h) { h.setFullscreen(true); };
  const Change windowed = [](SdlHost& h) { h.setFullscreen(false); };
  const Change onceAndFullscreen = [](SdlHost& h) {
    h.setWindowScale(1);
    h.setFullscreen(true);
  };
  const Change fullscreenAndBack = [](SdlHost& h) {
    h.setFullscreen(true);
    h.setFullscreen(false);
  };
  const Change fiveTimes = [](SdlHost& h) { h.setWindowScale(5); };
  const Change noTimes = [](SdlHost& h) { h.setWindowScale(0); };
  struct Case {
    const char* what;
    std::string memory;
    Change before;       // asked before run()
    WindowMode planned;  // what windowMode() says then
    Change inMenu;       // asked in the menu
    WindowMode seen;     // what windowMode() says after it
    std::string kept;    // window.conf at the end
  } cases[] = {
      {"first run: the whole multiple",
       "",
       nothing,
       {false, 1, 1},
       nothing,
       {false, 1, 1},
       "width=731\nheight=544\nfullscreen=0\n"},
      {"a remembered size between multiples",
       "width=900\nheight=600\nfullscreen=0\n",
       nothing,
       {false, 0, 1},
       nothing,
       {false, 0, 1},
       "width=900\nheight=600\nfullscreen=0\n"},
      {"remembered maximised",
       "width=900\nheight=600\nfullscreen=0\nmaximized=1\n",
       nothing,
       {false, 0, 1},
       nothing,
       {false, 0, 1},
       "width=900\nheight=600\nfullscreen=0\nmaximized=1\n"},
      {"remembered fullscreen, at the window's own scale",
       "width=731\nheight=544\nfullscreen=1\n",
       nothing,
       {true, 1, 1},
       nothing,
       {true, 1, 1},
       "width=731\nheight=544\nfullscreen=1\n"},
      {"a scale before the window opens leaves fullscreen and the remembered size",
       "width=900\nheight=600\nfullscreen=1\nmaximized=1\n",
       fiveTimes,
       {false, 1, 1},
       nothing,
       {false, 1, 1},
       "width=731\nheight=544\nfullscreen=0\n"},
      {"fullscreen before the window opens",
       "",
       fullscreen,
       {true, 1, 1},
       nothing,
       {true, 1, 1},
       "width=731\nheight=544\nfullscreen=1\n"},
      {"a scale, then fullscreen, before it opens",
       "width=900\nheight=600\nfullscreen=0\n",
       onceAndFullscreen,
       {true, 1, 1},
       nothing,
       {true, 1, 1},
       "width=731\nheight=544\nfullscreen=1\n"},
      {"windowed before it opens, though remembered fullscreen",
       "width=900\nheight=600\nfullscreen=1\n",
       windowed,
       {false, 0, 1},
       nothing,
       {false, 0, 1},
       "width=900\nheight=600\nfullscreen=0\n"},
      {"fullscreen in the window keeps the windowed size",
       "width=900\nheight=600\nfullscreen=0\n",
       nothing,
       {false, 0, 1},
       fullscreen,
       {true, 0, 1},
       "width=900\nheight=600\nfullscreen=1\n"},
      {"fullscreen and back",
       "width=900\nheight=600\nfullscreen=0\n",
       nothing,
       {false, 0, 1},
       fullscreenAndBack,
       {false, 0, 1},
       "width=900\nheight=600\nfullscreen=0\n"},
      {"a scale in the window leaves fullscreen",
       "width=900\nheight=600\nfullscreen=1\n",
       nothing,
       {true, 0, 1},
       fiveTimes,
       {false, 1, 1},
       "width=731\nheight=544\nfullscreen=0\n"},
      {"a scale below one is one",
       "width=900\nheight=600\nfullscreen=0\n",
       nothing,
       {false, 0, 1},
       noTimes,
       {false, 1, 1},
       "width=731\nheight=544\nfullscreen=0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folders folders;
    if (!c.memory.empty()) {
      fs::create_directories(folders.windowConf().parent_path());
      std::ofstream(folders.windowConf()) << c.memory;
    }
    MenuGame game;
    game.script = {{true, SDLK_ESCAPE}, {false, SDLK_ESCAPE}};
    game.inMenu = c.inMenu;
    SdlHost host(folders.options());
    game.host = &host;
    c.before(host);
    EXPECT_EQ(host.windowMode(), c.planned);
    EXPECT_EQ(host.run(game), 0);
    ASSERT_TRUE(game.seen.has_value()) << "Esc opened no menu";
    EXPECT_EQ(*game.seen, c.seen);
    const Uint32 flags = SDL_GetWindowFlags(host.sdlWindow());
    EXPECT_EQ(bool(flags & SDL_WINDOW_FULLSCREEN_DESKTOP), c.seen.fullscreen);
    if (c.seen.scale == 1 && !c.seen.fullscreen) {
      int w = 0, h = 0;
      SDL_GetWindowSize(host.sdlWindow(), &w, &h);
      EXPECT_EQ(w, 731);
      EXPECT_EQ(h, 544);
    }
    EXPECT_EQ(readFile(folders.windowConf()), c.kept);
  }
}

// A game that counts its timer ticks: both timers at one period, so that each deadline
// finds both due; after `ticks` calls it ends the game itself.
struct TimerRecorder : KeyRecorder {
  platform::Platform* host = nullptr;
  std::vector<std::string> fired;
  std::size_t ticks = 12;
  void load() override {
    for (platform::TimerId id : {platform::TimerId::midiw, platform::TimerId::total}) {
      host->timers.setInterval(id, 10);
      host->timers.setEnabled(id, true);
    }
  }
  void timer(platform::TimerId id) override {
    fired.push_back(id == platform::TimerId::total ? "total" : "midiw");
    if (fired.size() == ticks) host->quit(3);
  }
};

// Each turn of the main loop fires the game's timer before the music watch, as the original
// platform delivers two timers due together; a game that ends itself gets its status back and is not
// unloaded by the host.
// A game whose loading ends it, as a missing picture does: by a fatal error or by quitting.
struct FailingLoad : KeyRecorder {
  SdlHost* host = nullptr;
  bool fatal = true;
  void load() override {
    if (fatal) host->fatal({"The picture \"font\\font.\" could not be loaded", "画像を読み込めませんでした。"});
    host->quit(4);
  }
};

// The game loads on a thread of its own while the window is made: its end still comes from
// the window's thread, with nothing painted.
TEST(SdlHostDeathTest, ALoadingThatEndsTheGameEndsItBeforeTheFirstFrame) {
  Folders folders;
  EXPECT_EXIT(
      {
        SdlHost host(folders.options());
        FailingLoad game;
        game.host = &host;
        host.run(game);
        std::exit(0);
      },
      testing::ExitedWithCode(1), "dicepalace: The picture \"font.font.\" could not be loaded");

  SdlHost host(folders.options());
  FailingLoad game;
  game.host = &host;
  game.fatal = false;
  EXPECT_EQ(host.run(game), 4);
  EXPECT_EQ(game.paints, 0);
}

TEST(SdlHost, TheGameTimerFiresBeforeTheMusicWatch) {
  Folders folders;
  SdlHost host(folders.options());
  TimerRecorder game;
  game.host = &host;
  EXPECT_EQ(host.run(game), 3);
  std::vector<std::string> turns;
  for (std::size_t i = 0; i < game.ticks / 2; ++i) turns.insert(turns.end(), {"total", "midiw"});
  EXPECT_EQ(game.fired, turns);
  EXPECT_FALSE(game.unloaded);
}

// While no piece plays the music watch is not run, and the loop does not wake for it; once a
// piece plays it runs again on its own grid.
struct IdleWatch : TimerRecorder {
  bool idle = true;
  int totals = 0;
  bool musicWatchIdle() const override { return idle; }
  void load() override {
    host->timers.setInterval(platform::TimerId::total, 50);
    host->timers.setInterval(platform::TimerId::midiw, 1);
    for (platform::TimerId id : {platform::TimerId::midiw, platform::TimerId::total}) host->timers.setEnabled(id, true);
  }
  void timer(platform::TimerId id) override {
    fired.push_back(id == platform::TimerId::total ? "total" : "midiw");
    if (id != platform::TimerId::total) return;
    ++totals;
    if (totals == 4) idle = false;  // a piece starts at the fourth tick
    if (totals == 6) host->quit(3);
  }
};

TEST(SdlHost, TheMusicWatchSleepsWhileNoPiecePlays) {
  Folders folders;
  SdlHost host(folders.options());
  IdleWatch game;
  game.host = &host;
  EXPECT_EQ(host.run(game), 3);
  const auto fourth = std::find(game.fired.begin(), game.fired.end(), "midiw");
  EXPECT_EQ(std::count(game.fired.begin(), fourth, "total"), 4) << "no watch before the piece";
  // Two game ticks of 50 ms follow, with the watch's 10-ms grid between them (a busy machine
  // may drop some of its ticks, never all).
  EXPECT_GE(std::count(fourth, game.fired.end(), "midiw"), 1);
}

// The first copy holds the lock and raises its window when a later copy starts; the later
// copy finds the first; once the first has gone another copy may start.
TEST(SdlHost, OnlyOneCopyRunsAndALaterCopyRaisesTheFirst) {
  Folders folders;
  {
    SdlHost first(folders.lockedOptions());
    EXPECT_FALSE(first.anotherCopyRunning());
    EXPECT_FALSE(first.anotherCopyRunning()) << "asked again, the first copy is still the one";
    {
      SdlHost later(folders.lockedOptions());
      testing::internal::CaptureStderr();
      EXPECT_TRUE(later.anotherCopyRunning());
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find("already running; its window has been brought to the front"), std::string::npos) << said;
    }
  }
  SdlHost again(folders.lockedOptions());
  EXPECT_FALSE(again.anotherCopyRunning());
}

// What another user on the machine can do cannot keep the game from starting or stand in
// for it: the name the lock once had, held by someone else, means nothing; a runtime folder
// others may write in is not used; and the lock file is the user's alone.
TEST(SdlHost, AnotherUserCanNeitherTakeTheLockNorPoseAsTheGame) {
  // Anyone may bind an abstract socket name: the old lock's name, taken first.
  const int squatter = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un old{};
  old.sun_family = AF_UNIX;
  const std::string oldName = "dicepalace-" + std::to_string(::getuid());
  std::memcpy(old.sun_path + 1, oldName.data(), oldName.size());
  const bool squatted = ::bind(squatter, reinterpret_cast<sockaddr*>(&old),
                               socklen_t(offsetof(sockaddr_un, sun_path) + 1 + oldName.size())) == 0;
  {
    Folders folders;
    SdlHost first(folders.lockedOptions());
    EXPECT_FALSE(first.anotherCopyRunning()) << "squatted: " << squatted;
    EXPECT_TRUE(fs::exists(folders.root / "run" / "dicepalace.lock"));
    const fs::perms mode = fs::status(folders.root / "run" / "dicepalace.lock").permissions();
    EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    SdlHost later(folders.lockedOptions());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(later.anotherCopyRunning());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("brought to the front"), std::string::npos);

    if (::getuid() == 0) {
      // Another user, for real: the lock file cannot even be opened.
      const pid_t child = ::fork();
      if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const int fd = ::open((folders.root / "run" / "dicepalace.lock").c_str(), O_RDWR);
        ::_exit(fd < 0 ? 0 : 1);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another user opened the lock file";
    }
  }
  ::close(squatter);

  Folders folders;
  SdlHost first(folders.lockedOptions(fs::perms::all));
  EXPECT_FALSE(first.anotherCopyRunning());
  EXPECT_FALSE(fs::exists(folders.root / "run" / "dicepalace.lock")) << "a folder anyone may write in is not used";
  EXPECT_TRUE(fs::exists(folders.root / "config" / "dicepalace" / "dicepalace.lock"));
}

// A lock folder where the lock cannot be made is passed over for the next, saying so in one
// line: two copies never run at once without a word. Where no folder is left, the game
// still starts, and says that another copy may run beside it.
TEST(CopyLock, AFolderWhereTheLockCannotBeMadeIsPassedOverSayingSo) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& run, const fs::path& elsewhere)> spoil;
    bool configToo;   // the config folder is spoilt the same way
    bool asRootToo;   // meaningful as root (root writes through permission bits)
    const char* why;  // what the line says of the runtime folder's lock
  } cases[] = {
      {"a read-only runtime folder",
       [](const fs::path& run, const fs::path&) {
         fs::permissions(run, fs::perms::owner_read | fs::perms::owner_exec);
       },
       false, false, "Permission denied"},
      {"a link at the lock's name",
       [](const fs::path& run, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "victim", run / "dicepalace.lock");
       },
       false, true, "it is a link"},
      {"a folder at the lock's name",
       [](const fs::path& run, const fs::path&) { fs::create_directory(run / "dicepalace.lock"); }, false, true,
       "Is a directory"},
      {"a link in both folders",
       [](const fs::path& run, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "victim", run / "dicepalace.lock");
       },
       true, true, "it is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (::geteuid() == 0 && !c.asRootToo) continue;  // root makes the lock in a read-only folder
    Folders folders;
    const fs::path run = folders.root / "run", config = folders.root / "config", elsewhere = folders.root / "elsewhere";
    fs::create_directories(run);
    fs::create_directories(config);
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "victim") << "victim's";
    c.spoil(run, elsewhere);
    if (c.configToo) c.spoil(config, elsewhere);

    testing::internal::CaptureStderr();
    platform::CopyLock first({run, config}, [] { return true; });
    EXPECT_EQ(first.take(), platform::CopyLock::Outcome::First);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("dicepalace: " + (run / "dicepalace.lock").string() + ": " + c.why, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(readFile(elsewhere / "victim"), "victim's");
    if (c.configToo) {
      EXPECT_NE(said.find("the game runs without its one-copy lock"), std::string::npos) << said;
      EXPECT_FALSE(first.held());
    } else {
      EXPECT_NE(said.find("the one-copy lock is taken in " + config.string() + " instead"), std::string::npos) << said;
      EXPECT_EQ(first.folder(), config);
      // A later copy, passed over the same way, finds the first.
      testing::internal::CaptureStderr();
      platform::CopyLock later({run, config}, [] { return true; });
      EXPECT_EQ(later.take(), platform::CopyLock::Outcome::OtherRaised);
      testing::internal::GetCapturedStderr();
    }
    fs::permissions(run, fs::perms::owner_all);
  }
}
