// The selection screens as the frame sees them: one record per screen, defined once beside the
// screen's own code, and what routes the keys, the pointer and the wheel to the screen that
// listens (the selecting mode).
#pragma once
#include <span>
#include <type_traits>
#include <vector>

#include "frame/game_state.h"
#include "frame/ids.h"

// A box of the window, in picture pixels.
struct HitBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool operator==(const HitBox&) const = default;
};

// Everything the game asks of one selection screen.
struct SelectionScreen {
  SelectScreen screen;
  // Keys: what each runs (nullptr: nothing), and how the screen prepares itself (its items,
  // the cursor on the first).
  void (*up)(GameState&) = nullptr;
  void (*down)(GameState&) = nullptr;
  void (*left)(GameState&) = nullptr;
  void (*right)(GameState&) = nullptr;
  void (*decide)(GameState&) = nullptr;
  void (*prepare)(GameState&) = nullptr;
  // The pointer: the cursor as an item number, the highlight (drawn twice, it is undone), and
  // where the items lie, in the order the cursor counts them.
  int (*cursor)(const GameState&) = nullptr;
  void (*setCursor)(GameState&, int) = nullptr;
  void (*drawCursor)(GameState&) = nullptr;
  std::vector<HitBox> (*targets)(const GameState&) = nullptr;
  // Whether a click may decide `item` (nullptr: every item may).
  bool (*clickable)(const GameState&, int item) = nullptr;
  // The wheel, a notch away from the player and one towards (nullptr: the wheel does nothing).
  void (*wheelAway)(GameState&) = nullptr;
  void (*wheelTowards)(GameState&) = nullptr;
};

// Every selection screen, each once (defined by the top-level wiring).
std::span<const SelectionScreen> selectionScreens();
// The record of `screen`; nullptr when no screen has that number.
const SelectionScreen* selectionScreen(SelectScreen screen);

// A cursor kept in one member of a part of GameState (an item number, or a named number
// counted as one: a menu item, a rule), as an item number and set from one.
template <auto Part, auto Member>
int cursorOf(const GameState& g) {
  return static_cast<int>((g.*Part).*Member);
}
template <auto Part, auto Member>
void setCursorOf(GameState& g, int item) {
  auto& field = (g.*Part).*Member;
  field = static_cast<std::remove_reference_t<decltype(field)>>(item);
}

// An overlay's whole place in the window, its sunken frame included.
HitBox wholeOverlay(const Surface& s);
// Row `row` of an overlay's drawing area: 32 pixels high and `width` wide, clipped to it.
HitBox rowOf(const Surface& s, int row, int width);

// Routes keyState to the screen named by selectScreen (the selecting mode).
void 選択中(GameState& g);
// Prepares the current selection screen: its items and its cursor on the first one.
void アイテム一覧(GameState& g);

// Where the items of selection screen `screen` lie in the window; empty for a screen without
// items.
std::vector<HitBox> pointerTargets(const GameState& g, SelectScreen screen);
// The item of the selection screen in front of the player under (x, y), or -1 (also when no
// selection screen listens).
int itemUnderPointer(const GameState& g, int x, int y);
// The pointer moved to (x, y): on a selection screen the highlight goes to the item under it,
// with the cursor's sound.
void pointerMoved(GameState& g, int x, int y);
// The left button went down at (x, y). On a selection screen a click on an item the screen
// lets be clicked highlights and decides it; elsewhere on the screen it does nothing. Outside
// the selection screens it is a fresh press of Return, released at pointerReleased but never
// before a game tick has seen it.
void pointerPressed(GameState& g, int x, int y);
// The left button went up: the Return a click stood for is released (at once, or after the
// next game tick when no tick has seen it yet).
void pointerReleased(GameState& g);
// The wheel turned `notches` (positive away from the player): on a screen that takes the
// wheel, the highlight moves as many steps.
void wheelTurned(GameState& g, int notches);
// After each game tick: a click released before any tick saw it is released now.
void pointerAfterTick(GameState& g);
