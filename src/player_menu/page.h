// One page of the player's menu as the menu's frame sees it: a record per page, defined once
// beside the page's own code, and the look every page shares. The frame draws each page's
// title, panel, items and scrolling lines the same way, and routes keys, pointer and wheel to
// the page in front through its record.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "view/lettering.h"

namespace player_menu {

class PlayerMenu;

// The game's lettering and drawing helpers, which the menu draws its pages with.
using view::Box;
using view::darken;
using view::frame;
using view::Lettering;
using view::Pixel;
using view::shade;
using view::shrinkInto;
using view::Surface;

// The menu's pages; `closed` while the game runs.
enum class Page { closed, main, history, settings, save, load, controls, loading };

// An item of a page: where it lies in the picture and its label.
struct Item {
  Box box;
  std::string label;
};

// A word of the menu and the room it has: `width` pixels of one row in glyphs of `cell`.
struct MenuWord {
  std::string_view japanese;
  int width, cell;
};

// A line of a page that scrolls: its text (in the game's markup) and colour, and the entry it
// belongs to when the player may choose it (-1: a line that is only read).
struct ScrollLine {
  std::string text;
  Pixel colour;
  int entry = -1;
};

// Everything the menu asks of one page. Function members may be nullptr: the page does not
// have that part (or takes the frame's way, where one is said).
struct MenuPage {
  Page page;
  // The title at the page's top, in Japanese: the frame translates it. nullptr: no title.
  const char* title = nullptr;
  // The panel behind the page's list, `panelPerItem` pixels taller for each item. An empty
  // box: no panel.
  Box panel{};
  int panelPerItem = 0;
  int panelAlpha = 215;
  // The items, in the order the cursor counts them.
  std::vector<Item> (*items)(const PlayerMenu&) = nullptr;
  // Where an item's label sits in its box, and its cell.
  int labelX = 12, labelY = 6, labelCell = 24;
  // Whether the page has a cursor: a bar on its item, moved by keys, the wheel and the pointer.
  // A page without one is read (its keys scroll it) and its items are buttons.
  bool hasCursor = true;
  // The first item the cursor may take; the pointer does not hit those before it.
  int firstItem = 0;
  // Whether the page keeps its cursor while the player goes to another page and back.
  bool remembersCursor = false;
  // Where the cursor starts when the page opens (nullptr: on the first item it may take); what
  // the page reads fresh each time it opens.
  void (*opened)(PlayerMenu&) = nullptr;
  // The colour of item `i`'s label (nullptr: the chosen colour under the cursor, else plain).
  Pixel (*labelColour)(const PlayerMenu&, std::size_t i, bool on) = nullptr;
  // Draws item `i` whole in place of the frame's label (nullptr: the frame draws its label).
  void (*drawItem)(PlayerMenu&, std::size_t i, const Item& item, bool on) = nullptr;
  // Draws what the page shows beyond its list, over it.
  void (*drawBody)(PlayerMenu&) = nullptr;
  // The lines of a page that scrolls, oldest first: the frame shows the newest at the bottom
  // of its view, and Page Up, Page Down, the arrows and the wheel scroll them.
  std::vector<ScrollLine> (*lines)(const PlayerMenu&) = nullptr;
  // Return (or a click) on item `item` (nullptr: back to the main page). On a page whose
  // lines may be chosen, Return on a chosen line comes here too: PlayerMenu::chosenLine().
  void (*decide)(PlayerMenu&, int item) = nullptr;
  // Left or right on item `item`, `by` -1 or 1.
  void (*change)(PlayerMenu&, int item, int by) = nullptr;
  // A click at `x` on item `item` (nullptr: the cursor goes to it and it is decided).
  void (*click)(PlayerMenu&, int item, int x) = nullptr;
  // The page's own words, with their room, for the translations' checks.
  void (*words)(std::vector<MenuWord>&) = nullptr;
};

// The look the pages share: colours over the darkened game, the panels' and bars' shades.
inline constexpr Pixel kText = platform::rgb(235, 235, 235);
inline constexpr Pixel kChosen = platform::rgb(255, 220, 90);
inline constexpr Pixel kDim = platform::rgb(150, 150, 150);
inline constexpr Pixel kPanel = platform::rgb(10, 14, 40);
inline constexpr Pixel kBar = platform::rgb(60, 80, 170);
inline constexpr Pixel kEdge = platform::rgb(120, 140, 220);
inline constexpr Pixel kChoiceColour = platform::rgb(120, 220, 255);
inline constexpr int kPanelAlpha = 215, kBarAlpha = 200;  // of 255
inline constexpr int kW = platform::kClientWidth, kH = platform::kClientHeight;
// The button that goes back, at the top right of a page that is read.
inline constexpr Box kBackButton{600, 20, 100, 36};
inline constexpr const char* kBack = "戻る";
// The view of a page's scrolling lines: its top, pitch, left edge and number of lines, in
// 24-pixel cells.
inline constexpr int kLinesTop = 72, kLinePitch = 30, kLinesLeft = 40, kLinesShown = 14;

// Every page, each once (the table in pages.cpp).
std::span<const MenuPage* const> menuPages();
// The record of `page`; nullptr for `closed`.
const MenuPage* menuPage(Page page);

}  // namespace player_menu
