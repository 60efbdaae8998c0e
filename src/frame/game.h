// The game as the host sees it: one GameState behind the window's handlers.
#pragma once
#include "frame/frame.h"
#include "platform/platform.h"

class Game : public platform::Handlers {
 public:
  explicit Game(platform::Platform& host) : state(host) {}
  GameState state;

  void load() override { Form_Load(state); }
  void keyDown(int keyCode) override { keyPressed(state, keyCode, true); }
  void keyRepeat(int keyCode) override { keyPressed(state, keyCode, false); }
  void keyUp(int keyCode) override { Form_KeyUp(state, keyCode, 0); }
  void paint() override { Form_Paint(state); }
  void unload() override { Form_Unload(state, 0); }
  void timer(platform::TimerId id) override {
    if (id == platform::TimerId::total)
      total_Timer(state);
    else
      midiw_Timer(state);
  }
};
