// 「霧島兄妹」ダイスパレス編: make the SDL host and run the game in it.
#include "frame/game.h"
#include "platform/sdl_host.h"

int main() {
  platform::SdlHost host;
  Game game(host);
  return host.run(game);
}
