// The game's one window: its own layer and the overlays above it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pictures/surface.h"

namespace platform {

constexpr int kClientWidth = 731;
constexpr int kClientHeight = 544;
constexpr const char* kCaption = "「霧島兄妹」ダイスパレス編";

// The window's drawing area is the surface `layer`, 731 x 544: whatever is copied into it
// shows at once (it is what the screen shows, not an image the window restores on its own;
// a repaint request asks the game to draw it again). Overlays are registered once and lie
// above the layer, each shown or hidden whole with its sunken frame.
class Window {
 public:
  Window();
  Surface layer;
  // When set, a whole picture shown in place of the game's (the player's menu over the
  // darkened game); the layer and overlays stay as the game left them.
  const Surface* cover = nullptr;
  // Small pictures over everything else, each at its own left and top, in order (the player's
  // layer's marks, notices and buttons: "Auto", "Saved", "Continue"). No part of the game's
  // picture.
  std::vector<const Surface*> marks;
  // The window's title, in the player's language (the host shows it when it changes).
  std::string caption = kCaption;

  // Registers an overlay (kept by pointer; it must outlive the window's use of it).
  void addOverlay(Surface* overlay);
  const std::vector<Surface*>& overlays() const { return overlays_; }
  // Forgets every overlay: the game that registered them is going (a saved game loads).
  void clearOverlays() { overlays_.clear(); }

  // Changes whenever the layer, any overlay or the cover changed pixels or visibility, or
  // the cover came or went.
  std::uint64_t generation() const;
  // The same for the game's own picture alone (the layer and its overlays).
  std::uint64_t gameGeneration() const;

  // What the player sees: the cover when there is one, else the layer with every visible
  // overlay and its frame on top, and the marks over either, as a 731 x 544 surface.
  Surface capture() const;
  // The same, into a 731 x 544 surface the caller keeps (the SDL host, every presented frame).
  void captureInto(Surface& shot) const;
  // The game's own picture, under any cover.
  Surface captureGame() const;
  void captureGameInto(Surface& shot) const;

 private:
  std::vector<Surface*> overlays_;
};

// Draws an overlay's 2-pixel sunken frame and its drawing area into `into` at the overlay's
// place (used by capture() and by the SDL host).
void drawOverlay(Surface& into, const Surface& overlay);

}  // namespace platform
