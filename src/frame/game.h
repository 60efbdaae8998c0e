// The game as the host sees it: one GameState behind the window's handlers. The handlers
// reach every layer, so src/dicepalace.cpp defines them.
#pragma once
#include "frame/game_state.h"
#include "platform/platform.h"

class Game : public platform::Handlers {
 public:
  explicit Game(platform::Platform& host) : state(host) {}
  GameState state;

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
  bool musicWatchIdle() const override { return !state.musicPlaying; }
  void changeSetting(Setting which, int value) override;
};
