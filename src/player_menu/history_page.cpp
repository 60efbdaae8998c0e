// The message history: every row the message window showed and every choice taken, newest at
// the bottom, scrolled back by the wheel and Page Up.
#include "player_menu/menu.h"

namespace player_menu {

namespace {

std::vector<Item> items(const PlayerMenu& m) { return {{kBackButton, m.t(kBack)}}; }

Pixel dim(const PlayerMenu&, std::size_t, bool) { return kDim; }

// Each row in the lines the message window gave it; each choice on a line of its own. A row
// whose moment is known may be chosen, to go back to it.
std::vector<ScrollLine> lines(const PlayerMenu& m) {
  std::vector<ScrollLine> out;
  const auto& entries = m.history().entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const HistoryEntry& e = entries[i];
    if (e.choice) {
      out.push_back({"→" + e.text, kChoiceColour});
    } else {
      const int entry = m.momentOf(i) ? int(i) : -1;
      for (std::string& line : m.lettering().lines(e.text)) out.push_back({std::move(line), kText, entry});
    }
  }
  return out;
}

// Return on a chosen row asks to go back to it; else back to the main page.
void decide(PlayerMenu& m, int) {
  const int entry = m.chosenLine();
  if (entry < 0) return m.back();
  m.ask(m.t("この行まで戻りますか？#この後の進み具合は失われます。"), {m.t("はい"), m.t("いいえ")},
        [&m, entry](int answer) {
          if (answer == 0) m.goBack(std::size_t(entry));
        });
}

void words(std::vector<MenuWord>& out) {
  out.push_back({"この行まで戻りますか？#この後の進み具合は失われます。", kW - 160, 24});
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
    .decide = decide,
    .words = words,
};

}  // namespace player_menu
