// The SDL host's inputs through SDL's own event queue (dummy video driver): keys with their
// auto-repeat, the mouse through a scaled and letterboxed window (a pointer merely resting
// there choosing nothing), game controllers turned into the same key codes, repeating as
// keys do, and the right button and a pad's Back asking for the player's menu.
#include "platform/host/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using platform::SdlInput;
using platform::ViewRect;

namespace {

// A game that writes down what it is given.
struct Written : platform::Handlers {
  std::vector<std::string> got;
  void load() override {}
  void keyDown(int k) override { got.push_back("down " + std::to_string(k)); }
  void keyRepeat(int k) override { got.push_back("repeat " + std::to_string(k)); }
  void keyUp(int k) override { got.push_back("up " + std::to_string(k)); }
  void pointerMove(int x, int y) override { got.push_back("move " + std::to_string(x) + " " + std::to_string(y)); }
  void pointerDown(int x, int y) override { got.push_back("press " + std::to_string(x) + " " + std::to_string(y)); }
  void pointerUp(int, int) override { got.push_back("release"); }
  void wheel(int n) override { got.push_back("wheel " + std::to_string(n)); }
  void paint() override {}
  void unload() override {}
  void timer(platform::TimerId) override {}
};

// The same game, also writing down the player's requests for the menu.
struct WrittenWithMenu : Written {
  void menu() override { got.push_back("menu"); }
};

// The same game, writing down the inputs the player's layer keeps for itself too.
struct WrittenWithExtras : Written {
  void extra(Extra which, bool down) override {
    got.push_back(std::string(down ? "extra down " : "extra up ") + std::to_string(int(which)));
  }
};

struct SdlEvents : ::testing::Test {
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
  // Pushes the events through SDL's queue and hands what comes out to the input.
  template <class Game = Written>
  std::vector<std::string> through(const std::vector<SDL_Event>& events, const ViewRect& view = {0, 0, 731, 544}) {
    for (SDL_Event e : events) SDL_PushEvent(&e);
    Game game;
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.handle(e, game, view);
    return game.got;
  }
  SdlInput input;
};

SDL_Event button(bool down, int button, int pad = 0) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = Uint8(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event axis(int axis, int value, int pad = 0) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = Uint8(axis);
  e.caxis.value = Sint16(value);
  return e;
}

SDL_Event mouse(Uint32 type, int x, int y, int which = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = Uint8(which);
  }
  return e;
}

TEST_F(SdlEvents, ControllerButtonsAreTheCursorKeysReturnAndShift) {
  struct Case {
    int button;
    std::vector<std::string> keys;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {"down 38", "up 38"}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"down 40", "up 40"}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"down 37", "up 37"}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"down 39", "up 39"}},
      {SDL_CONTROLLER_BUTTON_A, {"down 13", "up 13"}},
      {SDL_CONTROLLER_BUTTON_START, {"down 13", "up 13"}},
      {SDL_CONTROLLER_BUTTON_B, {"down 16", "up 16"}},
      {SDL_CONTROLLER_BUTTON_X, {}},
      {SDL_CONTROLLER_BUTTON_BACK, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(through({button(true, c.button), button(false, c.button)}), c.keys) << "button " << c.button;
}

TEST_F(SdlEvents, TheLeftStickPressesACursorKeyPastTheDeadZoneAndLetsGoInsideIt) {
  const int past = SdlInput::kDeadZone, inside = SdlInput::kDeadZone - 1;
  EXPECT_EQ(through({axis(SDL_CONTROLLER_AXIS_LEFTX, inside), axis(SDL_CONTROLLER_AXIS_LEFTX, past),
                     axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), axis(SDL_CONTROLLER_AXIS_LEFTX, -past),
                     axis(SDL_CONTROLLER_AXIS_LEFTX, 0)}),
            (std::vector<std::string>{"down 39", "up 39", "down 37", "up 37"}));
  EXPECT_EQ(through({axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), axis(SDL_CONTROLLER_AXIS_LEFTY, -inside),
                     axis(SDL_CONTROLLER_AXIS_LEFTY, 20000), axis(SDL_CONTROLLER_AXIS_RIGHTY, 30000)}),
            (std::vector<std::string>{"down 38", "up 38", "down 40"}));
}

// Two pads at once, like two people at one keyboard: each stick keeps its own direction.
TEST_F(SdlEvents, TwoPadsDriveTheOneGame) {
  EXPECT_EQ(through({axis(SDL_CONTROLLER_AXIS_LEFTX, 30000, 1), axis(SDL_CONTROLLER_AXIS_LEFTX, 30000, 2),
                     button(true, SDL_CONTROLLER_BUTTON_A, 2), axis(SDL_CONTROLLER_AXIS_LEFTX, 0, 1)}),
            (std::vector<std::string>{"down 39", "down 39", "down 13", "up 39"}));
}

// A pad held down repeats like a held key: the last button or direction pressed, after a
// delay and then steadily, until it is let go. Events go straight to the input here, at the
// times they carry.
TEST_F(SdlEvents, WhatAPadHoldsRepeatsLikeAHeldKey) {
  const Uint32 t = 5000, delay = SdlInput::kRepeatDelayMs, every = SdlInput::kRepeatEveryMs;
  auto at = [](SDL_Event e, Uint32 when) {
    e.common.timestamp = when;
    return e;
  };
  SDL_Event unplugged{};
  unplugged.type = SDL_CONTROLLERDEVICEREMOVED;
  unplugged.cdevice.which = 0;
  struct Step {
    std::optional<SDL_Event> event;  // or else the host's call for repeats
    Uint32 when;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> got;
  } cases[] = {
      {"the d-pad repeats after the delay, then steadily, until let go",
       {{at(button(true, SDL_CONTROLLER_BUTTON_DPAD_DOWN), t), t},
        {{}, t + delay - 1},
        {{}, t + delay},
        {{}, t + delay + every - 1},
        {{}, t + delay + every},
        {at(button(false, SDL_CONTROLLER_BUTTON_DPAD_DOWN), t + delay + every + 5), 0},
        {{}, t + 10 * delay}},
       {"down 40", "repeat 40", "repeat 40", "up 40"}},
      {"a late call gives one repeat, not all it missed",
       {{at(button(true, SDL_CONTROLLER_BUTTON_A), t), t},
        {{}, t + delay + 5 * every},
        {{}, t + delay + 5 * every + 1}},
       {"down 13", "repeat 13"}},
      {"the stick repeats, and a new direction starts its own delay",
       {{at(axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), t), t},
        {{}, t + delay},
        {at(axis(SDL_CONTROLLER_AXIS_LEFTY, 30000), t + delay + 10), 0},
        {{}, t + delay + every},
        {{}, t + 2 * delay + 10}},
       {"down 38", "repeat 38", "up 38", "down 40", "repeat 40"}},
      {"the last press repeats; letting go of an earlier one changes nothing",
       {{at(button(true, SDL_CONTROLLER_BUTTON_DPAD_LEFT), t), t},
        {at(button(true, SDL_CONTROLLER_BUTTON_B), t + 100), 0},
        {at(button(false, SDL_CONTROLLER_BUTTON_DPAD_LEFT), t + 200), 0},
        {{}, t + delay},
        {{}, t + 100 + delay}},
       {"down 37", "down 16", "up 37", "repeat 16"}},
      {"a pad unplugged with a button held lets go of its key and stops repeating",
       {{at(button(true, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), t), t}, {at(unplugged, t + 50), 0}, {{}, t + delay}},
       {"down 39", "up 39"}},
      {"buttons that stand for no key neither press nor repeat",
       {{at(button(true, SDL_CONTROLLER_BUTTON_X), t), t}, {{}, t + delay}},
       {}},
  };
  for (const Case& c : cases) {
    SdlInput pads;
    Written game;
    for (const Step& step : c.steps) {
      if (step.event)
        pads.handle(*step.event, game, {0, 0, 731, 544});
      else
        pads.repeatHeld(step.when, game);
    }
    EXPECT_EQ(game.got, c.got) << c.what;
  }
  // The host sleeps until the next repeat is due.
  SdlInput pads;
  Written game;
  EXPECT_EQ(pads.untilRepeat(t), std::nullopt);
  pads.handle(at(button(true, SDL_CONTROLLER_BUTTON_DPAD_UP), t), game, {0, 0, 731, 544});
  EXPECT_EQ(pads.untilRepeat(t + 100), std::optional<std::uint32_t>(delay - 100));
  EXPECT_EQ(pads.untilRepeat(t + delay + 3), std::optional<std::uint32_t>(0));
  pads.repeatHeld(t + delay + 3, game);
  EXPECT_EQ(pads.untilRepeat(t + delay + 3), std::optional<std::uint32_t>(every - 3));
  // SDL's milliseconds wrap after 49 days; a press just before still repeats on time.
  SdlInput wrapping;
  Written late;
  wrapping.handle(at(button(true, SDL_CONTROLLER_BUTTON_DPAD_UP), 0xFFFFFF00u), late, {0, 0, 731, 544});
  wrapping.repeatHeld(0xFFFFFF00u + delay, late);
  EXPECT_EQ(late.got, (std::vector<std::string>{"down 38", "repeat 38"}));
}

TEST_F(SdlEvents, AKeysAutoRepeatReachesTheGameAsARepeat) {
  SDL_Event down{}, again{}, up{};
  down.type = again.type = SDL_KEYDOWN;
  up.type = SDL_KEYUP;
  down.key.keysym.sym = again.key.keysym.sym = up.key.keysym.sym = SDLK_RETURN;
  again.key.repeat = 1;
  EXPECT_EQ(through({down, again, up}), (std::vector<std::string>{"down 13", "repeat 13", "up 13"}));
}

TEST_F(SdlEvents, TheMouseMapsThroughTheLetterboxOfTheWindow) {
  // A window of 1662 x 1088: the picture at twice its size, with bars of 100 on each side.
  const ViewRect twice{100, 0, 1462, 1088};
  EXPECT_EQ(through({mouse(SDL_MOUSEMOTION, 100, 0), mouse(SDL_MOUSEMOTION, 101, 1),
                     mouse(SDL_MOUSEMOTION, 100 + 2 * 400 + 1, 2 * 200 + 1), mouse(SDL_MOUSEMOTION, 99, 500),
                     mouse(SDL_MOUSEMOTION, 1561, 1087), mouse(SDL_MOUSEMOTION, 1562, 500)},
                    twice),
            (std::vector<std::string>{"move 0 0", "move 400 200", "move 730 543"}))
      << "one picture pixel is two window pixels; the bars are nobody's";
  EXPECT_EQ(through({mouse(SDL_MOUSEBUTTONDOWN, 300, 20), mouse(SDL_MOUSEBUTTONUP, 302, 20),
                     mouse(SDL_MOUSEBUTTONDOWN, 300, 20, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEBUTTONDOWN, 50, 20),
                     mouse(SDL_MOUSEBUTTONUP, 50, 20)},
                    twice),
            (std::vector<std::string>{"press 100 10", "release", "release"}))
      << "the right button is not the game's; a press on a bar is none, its release still ends a click";
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  SDL_Event flipped = wheel;
  flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(through({wheel, flipped}), (std::vector<std::string>{"wheel -2", "wheel 2"}));
}

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = Uint8(id);
  return e;
}

SDL_Event keyEvent(bool down, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  return e;
}

// The right button and a pad's Back ask for the player's menu, once for each press; the game
// hears neither as a click or a key.
TEST_F(SdlEvents, TheRightButtonAndAPadsBackAskForTheMenu) {
  const ViewRect twice{100, 0, 1462, 1088};
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<std::string> got;
  } cases[] = {
      {"a right click",
       {mouse(SDL_MOUSEBUTTONDOWN, 300, 20, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEBUTTONUP, 300, 20, SDL_BUTTON_RIGHT)},
       {"menu"}},
      {"a right click on a bar", {mouse(SDL_MOUSEBUTTONDOWN, 50, 20, SDL_BUTTON_RIGHT)}, {"menu"}},
      {"a right button let go of with nothing pressed", {mouse(SDL_MOUSEBUTTONUP, 300, 20, SDL_BUTTON_RIGHT)}, {}},
      {"the middle button", {mouse(SDL_MOUSEBUTTONDOWN, 300, 20, SDL_BUTTON_MIDDLE)}, {}},
      {"a left click inside a right one",
       {mouse(SDL_MOUSEBUTTONDOWN, 300, 20, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEBUTTONDOWN, 300, 20),
        mouse(SDL_MOUSEBUTTONUP, 300, 20, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEBUTTONUP, 300, 20)},
       {"menu", "press 100 10", "release"}},
      {"Back", {button(true, SDL_CONTROLLER_BUTTON_BACK), button(false, SDL_CONTROLLER_BUTTON_BACK)}, {"menu"}},
      {"Back on two pads",
       {button(true, SDL_CONTROLLER_BUTTON_BACK, 1), button(true, SDL_CONTROLLER_BUTTON_BACK, 2),
        button(false, SDL_CONTROLLER_BUTTON_BACK, 1)},
       {"menu", "menu"}},
      {"Back while the d-pad is held",
       {button(true, SDL_CONTROLLER_BUTTON_DPAD_DOWN), button(true, SDL_CONTROLLER_BUTTON_BACK),
        button(false, SDL_CONTROLLER_BUTTON_BACK), button(false, SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
       {"down 40", "menu", "up 40"}},
  };
  for (const Case& c : cases) EXPECT_EQ(through<WrittenWithMenu>(c.events, twice), c.got) << c.what;
}

// The middle button and a pad's X, Y and shoulders are the player's layer's: they come down and
// up as inputs of their own, never as keys, and never repeat.
TEST_F(SdlEvents, TheMiddleButtonAndAPadsFaceAndShoulderButtonsAreExtras) {
  using Extra = platform::Handlers::Extra;
  const auto said = [](Extra which) {
    const std::string n = std::to_string(int(which));
    return std::vector<std::string>{"extra down " + n, "extra up " + n};
  };
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<std::string> got;
  } cases[] = {
      {"the middle button",
       {mouse(SDL_MOUSEBUTTONDOWN, 300, 20, SDL_BUTTON_MIDDLE), mouse(SDL_MOUSEBUTTONUP, 300, 20, SDL_BUTTON_MIDDLE)},
       said(Extra::middleButton)},
      {"X", {button(true, SDL_CONTROLLER_BUTTON_X), button(false, SDL_CONTROLLER_BUTTON_X)}, said(Extra::padX)},
      {"Y", {button(true, SDL_CONTROLLER_BUTTON_Y), button(false, SDL_CONTROLLER_BUTTON_Y)}, said(Extra::padY)},
      {"the left shoulder",
       {button(true, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), button(false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)},
       said(Extra::padLeftShoulder)},
      {"the right shoulder held over a d-pad press",
       {button(true, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), button(true, SDL_CONTROLLER_BUTTON_DPAD_UP),
        button(false, SDL_CONTROLLER_BUTTON_DPAD_UP), button(false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)},
       {"extra down 5", "down 38", "up 38", "extra up 5"}},
      {"the sticks pressed in",
       {button(true, SDL_CONTROLLER_BUTTON_LEFTSTICK), button(false, SDL_CONTROLLER_BUTTON_LEFTSTICK),
        button(true, SDL_CONTROLLER_BUTTON_RIGHTSTICK), button(false, SDL_CONTROLLER_BUTTON_RIGHTSTICK)},
       {"extra down 8", "extra up 8", "extra down 9", "extra up 9"}},
      {"a trigger pulled past half way, held, and let go below a quarter",
       {axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 10000), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000),
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000),
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 4000)},
       said(Extra::padRightTrigger)},
      {"the left trigger",
       {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000), axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0)},
       said(Extra::padLeftTrigger)},
  };
  for (const Case& c : cases) EXPECT_EQ(through<WrittenWithExtras>(c.events), c.got) << c.what;
  EXPECT_EQ(int(Extra::padRightShoulder), 5);
  EXPECT_EQ(int(Extra::padLeftStick), 8);
}

// Back held down asks once: it never repeats as the buttons standing for keys do.
TEST_F(SdlEvents, APadsBackHeldDownAsksForTheMenuOnce) {
  SdlInput pads;
  WrittenWithMenu game;
  SDL_Event back = button(true, SDL_CONTROLLER_BUTTON_BACK);
  back.cbutton.timestamp = 1000;
  pads.handle(back, game, {0, 0, 731, 544});
  EXPECT_EQ(pads.untilRepeat(1000), std::nullopt);
  pads.repeatHeld(1000 + 10 * SdlInput::kRepeatDelayMs, game);
  EXPECT_EQ(game.got, std::vector<std::string>{"menu"});
}

// A pointer that rests over the window as it opens, or as the pointer comes in, chooses
// nothing: SDL reports its place as a move, and a keyboard player's highlight must stay where
// the keys put it. Only a move to another picture pixel after that is the game's; a click
// counts at once. Events go straight to a fresh input for each case; a step without an event
// is the window opening (the host forgets where the pointer was).
TEST_F(SdlEvents, APointerRestingOverTheWindowChoosesNothing) {
  const ViewRect twice{100, 0, 1462, 1088};
  const std::optional<SDL_Event> opens;
  struct Case {
    const char* what;
    std::vector<std::optional<SDL_Event>> steps;
    std::vector<std::string> got;
  } cases[] = {
      {"the place as the window opens is only noted; a move after it is the game's",
       {opens, mouse(SDL_MOUSEMOTION, 900, 400), mouse(SDL_MOUSEMOTION, 904, 400)},
       {"move 402 200"}},
      {"the same place again is no move",
       {opens, mouse(SDL_MOUSEMOTION, 900, 400), mouse(SDL_MOUSEMOTION, 900, 400)},
       {}},
      {"a move within the same picture pixel is no move either",
       {opens, mouse(SDL_MOUSEMOTION, 900, 400), mouse(SDL_MOUSEMOTION, 901, 401)},
       {}},
      {"the pointer coming in is the same as the window opening under it",
       {mouse(SDL_MOUSEMOTION, 900, 400), windowEvent(SDL_WINDOWEVENT_LEAVE), windowEvent(SDL_WINDOWEVENT_ENTER),
        mouse(SDL_MOUSEMOTION, 500, 300), mouse(SDL_MOUSEMOTION, 502, 300)},
       {"move 400 200", "move 201 150"}},
      {"other window events leave the pointer known",
       {mouse(SDL_MOUSEMOTION, 900, 400), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
        windowEvent(SDL_WINDOWEVENT_EXPOSED), mouse(SDL_MOUSEMOTION, 904, 400)},
       {"move 400 200", "move 402 200"}},
      {"resting on a bar, then into the picture, is a move",
       {opens, mouse(SDL_MOUSEMOTION, 50, 400), mouse(SDL_MOUSEMOTION, 900, 400)},
       {"move 400 200"}},
      {"a click counts at once, and notes where the pointer is",
       {opens, mouse(SDL_MOUSEBUTTONDOWN, 900, 400), mouse(SDL_MOUSEBUTTONUP, 900, 400),
        mouse(SDL_MOUSEMOTION, 900, 400), mouse(SDL_MOUSEMOTION, 904, 400)},
       {"press 400 200", "release", "move 402 200"}},
      {"after a key the pointer takes the highlight back only by moving",
       {mouse(SDL_MOUSEMOTION, 900, 400), keyEvent(true, SDLK_DOWN), keyEvent(false, SDLK_DOWN),
        mouse(SDL_MOUSEMOTION, 900, 400), mouse(SDL_MOUSEMOTION, 904, 400)},
       {"move 400 200", "down 40", "up 40", "move 402 200"}},
  };
  for (const Case& c : cases) {
    SdlInput fresh;
    Written game;
    for (const std::optional<SDL_Event>& step : c.steps) {
      if (step)
        fresh.handle(*step, game, twice);
      else
        fresh.forgetPointer();
    }
    EXPECT_EQ(game.got, c.got) << c.what;
  }
}

}  // namespace
