// The message history: every row the message window showed and every choice taken, newest at
// the bottom, scrolled back by the wheel and Page Up.
#include "player_menu/menu.h"

namespace player_menu {

namespace {

std::vector<Item> items(const PlayerMenu& m) { return {{kBackButton, m.t(kBack)}}; }

Pixel dim(const PlayerMenu&, std::size_t, bool) { return kDim; }

// Each row in the lines the message window gave it; each choice on a line of its own.
std::vector<ScrollLine> lines(const PlayerMenu& m) {
  std::vector<ScrollLine> out;
  for (const HistoryEntry& e : m.history().entries()) {
    if (e.choice) {
      out.push_back({"→" + e.text, kChoiceColour});
    } else {
      for (std::string& line : m.lettering().lines(e.text)) out.push_back({std::move(line), kText});
    }
  }
  return out;
}

}  // namespace

extern const MenuPage kHistoryPage;
const MenuPage kHistoryPage{
    .page = Page::history,
    .title = "履歴",
    .panel = {20, kLinesTop - 8, kW - 40, kLinesShown* kLinePitch + 16},
    .items = items,
    .labelX = 26,
    .hasCursor = false,
    .labelColour = dim,
    .lines = lines,
};

}  // namespace player_menu
