// The headless host: the game on a virtual clock, for tests.
#include "platform/host/headless_host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

// The media defaults to SilentMedia when none is given, and the random source gets a fixed seed
// (1) instead of the clock, so repeated test runs draw alike.
HeadlessHost::HeadlessHost(std::filesystem::path gameFolder, std::unique_ptr<Media> media)
    : media_(media ? std::move(media) : std::make_unique<SilentMedia>()) {
  folder = GameFolder(std::move(gameFolder));
  random.seed(1);
}

void HeadlessHost::start(Handlers& game) {
  game_ = &game;
  game.load();
}

void HeadlessHost::fire(TimerId id) {
  // Due deadlines are taken only once start() has wired a game and the window is open. A deadline
  // that falls before then stays due.
  if (game_ && !closed_ && timers.takeDue(id)) game_->timer(id);
}

void HeadlessHost::advance(int ms) {
  const std::int64_t target = timers.now() + ms;
  for (;;) {
    const std::int64_t next = timers.nextDeadline();
    // Stops at a close or a quit request, or when no timer is armed (a negative deadline). The
    // clock still ends at the target. For example, from 100 with ms 30, a deadline at 120 fires,
    // one at 131 waits, and the clock ends at 130.
    if (closed_ || quitStatus || next < 0 || next > target) break;
    timers.advanceTo(next);
    // The game timer is tried before the music watch, which gives the same-millisecond order that
    // the header promises.
    fire(TimerId::total);
    fire(TimerId::midiw);
  }
  timers.advanceTo(target);
}

void HeadlessHost::ticks(int n) {
  for (int i = 0; i < n && !closed_ && !quitStatus; ++i) {
    // Without a game timer armed, the inner loop could step through music-watch deadlines forever,
    // so this returns instead.
    if (!timers.enabled(TimerId::total)) return;
    for (;;) {
      const std::int64_t next = timers.nextDeadline();
      // With nothing armed, fewer than n ticks run.
      if (next < 0) return;
      timers.advanceTo(next);
      const bool gameTick = timers.takeDue(TimerId::total);
      if (gameTick) game_->timer(TimerId::total);
      fire(TimerId::midiw);
      // Only a game tick counts toward n. Music-watch deadlines that come between ticks fire and
      // the loop goes on.
      if (gameTick) {
        work();
        break;
      }
    }
  }
}

void HeadlessHost::work() {
  do {
    if (!game_ || closed_ || quitStatus || !game_->busy()) return;
    // With workSlice 3, more() answers yes, yes, yes, then no. A workSlice of 0 repeats the calls
    // until busy() is false, while a negative one makes a single call whose more() never says no.
    const bool bounded = workSlice > 0;
    int left = workSlice;
    game_->work([bounded, &left] { return !bounded || left-- > 0; });
  } while (workSlice == 0);
}

void HeadlessHost::press(int keyCode) {
  if (game_ && !closed_) game_->keyDown(keyCode);
}

void HeadlessHost::repeat(int keyCode) {
  if (game_ && !closed_) game_->keyRepeat(keyCode);
}

void HeadlessHost::release(int keyCode) {
  if (game_ && !closed_) game_->keyUp(keyCode);
}

void HeadlessHost::pointTo(int x, int y) {
  if (game_ && !closed_) game_->pointerMove(x, y);
}

void HeadlessHost::mouseDown(int x, int y) {
  if (game_ && !closed_) game_->pointerDown(x, y);
}

void HeadlessHost::mouseUp(int x, int y) {
  if (game_ && !closed_) game_->pointerUp(x, y);
}

void HeadlessHost::click(int x, int y) {
  pointTo(x, y);
  mouseDown(x, y);
  mouseUp(x, y);
}

void HeadlessHost::wheel(int notches) {
  if (game_ && !closed_) game_->wheel(notches);
}

void HeadlessHost::openMenu() {
  if (game_ && !closed_) game_->menu();
}

void HeadlessHost::extra(Handlers::Extra which, bool down) {
  if (game_ && !closed_) game_->extra(which, down);
}

void HeadlessHost::expose() {
  if (game_ && !closed_) game_->paint();
}

void HeadlessHost::close() {
  // unload() runs only on the first close.
  if (game_ && !closed_) game_->unload();
  closed_ = true;
}

void HeadlessHost::fatal(const Message& message) {
  lastFatal = message.english;
  lastFatalJapanese = message.japanese;
  // The texts are recorded before the throw so that a test catching FatalError can read both.
  throw FatalError(message.english);
}

bool HeadlessHost::savePng(const std::filesystem::path& file) const {
  Surface shot = capture();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, shot.width(), shot.height(), 32, SDL_PIXELFORMAT_XRGB8888);
  if (!out) return false;
  // Rows are copied one at a time because the surface's pitch may be wider than four bytes a pixel
  // times the width.
  for (int y = 0; y < shot.height(); ++y)
    std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch, shot.row(y), shot.width() * 4);
  const bool ok = IMG_SavePNG(out, file.c_str()) == 0;
  SDL_FreeSurface(out);
  return ok;
}

}  // namespace platform
