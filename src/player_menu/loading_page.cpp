// The page in front while a save loads: how far the replay is, and a button that cancels it.
#include "player_menu/menu.h"

namespace player_menu {

namespace {

// The button is centred in the panel: 200 + 105 + 120 / 2 = 365 = 200 + 330 / 2. The progress bar
// is inset 20 pixels on each side.
constexpr Box kPanelBox{200, 200, 330, 150};
constexpr Box kCancel{kPanelBox.x + 105, kPanelBox.y + 96, 120, 40};
constexpr Box kProgress{kPanelBox.x + 20, kPanelBox.y + 64, kPanelBox.w - 40, 16};

std::vector<Item> items(const PlayerMenu& m) { return {{kCancel, m.t("やめる")}}; }

// The one button is always drawn lit, because hasCursor is false and the on flag is never true
// here.
void drawItem(PlayerMenu& m, std::size_t, const Item& item, bool) {
  shade(m.cover(), item.box, kBar, 220);
  frame(m.cover(), item.box, kEdge);
  m.lettering().draw(m.cover(), item.box.x + 12, item.box.y + 8, item.label, kChosen, 24);
}

void drawBody(PlayerMenu& m) {
  m.lettering().draw(m.cover(), kPanelBox.x + 50, kPanelBox.y + 16, m.t("ロード中…"), kText, 32);
  frame(m.cover(), kProgress, kEdge);
  // The fill spans the bar's inner width of 286 times the load fraction, so half loaded fills 143
  // pixels; at zero nothing is shaded.
  const int done = int(double(kProgress.w - 4) * m.session().loadFraction());
  if (done > 0) shade(m.cover(), {kProgress.x + 2, kProgress.y + 2, done, kProgress.h - 4}, kChosen, 255);
}

// Return and a click on the button both cancel the load.
void decide(PlayerMenu& m, int) { m.cancelLoading(); }

void words(std::vector<MenuWord>& out) { out.push_back({"ロード中…", 280, 32}); }

}  // namespace

extern const MenuPage kLoadingPage;
const MenuPage kLoadingPage{
    .page = Page::loading,
    .panel = kPanelBox,
    .panelAlpha = 200,
    .items = items,
    .hasCursor = false,
    .drawItem = drawItem,
    .drawBody = drawBody,
    .decide = decide,
    .words = words,
};

}  // namespace player_menu
