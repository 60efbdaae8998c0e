// The pointer (mouse) on the game's screens: the items under it, the highlight that follows
// it, the click that decides, and the click that stands for Return everywhere else.
#pragma once
#include <span>
#include <type_traits>
#include <vector>

#include "frame/game_state.h"

// A box of the window, in picture pixels.
struct HitBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool operator==(const HitBox&) const = default;
};

// What the pointer needs of a selection screen: its cursor as an item number, the procedure
// that inverts the highlight (twice undoes it), the decision, and for vertical lists the
// cursor's up and down for the wheel. Each screen defines its own beside its key routes; the
// top-level wiring lists them all in pointerScreens().
struct PointerScreen {
  SelectScreen screen;
  int (*cursor)(const GameState&);
  void (*setCursor)(GameState&, int);
  void (*drawCursor)(GameState&);
  void (*decide)(GameState&);
  void (*up)(GameState&) = nullptr;
  void (*down)(GameState&) = nullptr;
};
// Every selection screen's pointer entry (defined by the top-level wiring).
std::span<const PointerScreen> pointerScreens();
extern const PointerScreen kRulePointer, kMenuPointer, kCharacterPointer, kChoicePointer, kSetupSpeedPointer,
    kSetupFontPointer;

// A cursor kept in one member of GameState (an item number, or a named number counted as
// one: a menu item, a rule), as an item number and set from one.
template <auto Member>
int cursorOf(const GameState& g) {
  return static_cast<int>(g.*Member);
}
template <auto Member>
void setCursorOf(GameState& g, int item) {
  g.*Member = static_cast<std::remove_reference_t<decltype(g.*Member)>>(item);
}

// Where the items of selection screen `screen` lie in the window, in the order its cursor
// counts them; empty for a screen without items. Taken from the overlays the screen shows and
// the rows its cursor inverts (pointer_targets.cpp).
std::vector<HitBox> pointerTargets(const GameState& g, SelectScreen screen);

// The item of the selection screen in front of the player under (x, y), or -1 (also when no
// selection screen listens).
int itemUnderPointer(const GameState& g, int x, int y);

// The pointer moved to (x, y): on a selection screen the highlight goes to the item under it,
// with the cursor's sound.
void pointerMoved(GameState& g, int x, int y);
// The left button went down at (x, y). On a selection screen a click on an item highlights
// and decides it (a box already opened in the duel takes no click); elsewhere on the screen
// it does nothing. Outside the selection screens it is a fresh press of Return, released at
// pointerReleased but never before a game tick has seen it.
void pointerPressed(GameState& g, int x, int y);
// The left button went up: the Return a click stood for is released (at once, or after the
// next game tick when no tick has seen it yet).
void pointerReleased(GameState& g);
// The wheel turned `notches` (positive away from the player): on a vertical list the
// highlight moves up or down as many rows, as the cursor keys move it.
void wheelTurned(GameState& g, int notches);
// After each game tick: a click released before any tick saw it is released now.
void pointerAfterTick(GameState& g);
