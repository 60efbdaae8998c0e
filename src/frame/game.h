// The game as the host sees it: one GameState behind the window's handlers.
#pragma once
#include "frame/frame.h"
#include "menus/pointer.h"
#include "platform/platform.h"

class Game : public platform::Handlers {
 public:
  explicit Game(platform::Platform& host) : state(host) {}
  GameState state;

  void load() override { Form_Load(state); }
  void keyDown(int keyCode) override { keyPressed(state, keyCode, true); }
  void keyRepeat(int keyCode) override { keyPressed(state, keyCode, false); }
  void keyUp(int keyCode) override { Form_KeyUp(state, keyCode, 0); }
  void pointerMove(int x, int y) override { pointerMoved(state, x, y); }
  void pointerDown(int x, int y) override { pointerPressed(state, x, y); }
  void pointerUp(int, int) override { pointerReleased(state); }
  void wheel(int notches) override { wheelTurned(state, notches); }
  void paint() override { Form_Paint(state); }
  void unload() override { Form_Unload(state, 0); }
  void timer(platform::TimerId id) override {
    if (id == platform::TimerId::total) {
      total_Timer(state);
      pointerAfterTick(state);
    } else {
      midiw_Timer(state);
    }
  }
};
