// The controls by keyboard, mouse and pad, as the README's table has them.
#include <array>

#include "player_menu/menu.h"

namespace player_menu {

namespace {

// Each row pairs a thing to do with its keys, mouse buttons and pad buttons; drawBody draws the
// two cells side by side and words hands both to the menu's word list, so a row added here shows
// in both places.
constexpr std::array<std::array<const char*, 2>, 17> kControls = {{
    {"決定", "Enter・左クリック・パッドのA"},
    {"取り消し", "Shift・パッドのB"},
    {"選ぶ", "矢印キー・ホイール・十字キー"},
    {"メニュー", "Esc・右クリック・パッドのBack"},
    {"履歴", "ホイールを上・Page Up（会話中）"},
    {"履歴を送る", "Page Up・Page Down"},
    {"全画面", "Alt+Enter・F11"},
    {"ゲーム終了", "Ctrl+Q"},
    {"パッド", "左スティックも十字キーと同じ"},
    {"スキップ", "Ctrlを押している間・パッドのRB"},
    {"スキップ入／切", "Tab・パッドのLB"},
    {"クイックセーブ", "F5・パッドのRT"},
    {"クイックロード", "F9・パッドのLT"},
    {"画面を見る", "H・中ボタン・パッドのY"},
    {"オート", "A・左スティック押し込み"},
    {"画面を保存", "F12・Print Screen・右スティック押し込み"},
    {"続きから", "C・パッドのX（メインメニューで）"},
}};
// What each does, and how, in two columns.
constexpr int kTop = 64, kPitch = 27, kWhatX = 40, kHowX = 220;

// The back button is the only item, and the page sets no decide, so Return or a click on it goes
// back.
std::vector<Item> items(const PlayerMenu& m) { return {{kBackButton, m.t(kBack)}}; }

// With no cursor on this page, every label is drawn dim.
Pixel dim(const PlayerMenu&, std::size_t, bool) { return kDim; }

// Row i sits at kTop + i * kPitch, so row 2 is at 64 + 54 = 118; the second column is clipped at
// kW - 24.
void drawBody(PlayerMenu& m) {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    m.lettering().draw(m.cover(), kWhatX, kTop + int(i) * kPitch, m.t(kControls[i][0]), kChosen, 24);
    m.lettering().draw(m.cover(), kHowX, kTop + int(i) * kPitch, m.t(kControls[i][1]), kText, 24, kW - 24);
  }
}

// The widths match drawBody: the first column has kHowX - kWhatX = 180 pixels, the second runs
// from kHowX to kW - 24.
void words(std::vector<MenuWord>& out) {
  for (const auto& [what, how] : kControls) {
    out.push_back({what, kHowX - kWhatX, 24});
    out.push_back({how, kW - 24 - kHowX, 24});
  }
}

}  // namespace

extern const MenuPage kControlsPage;
// The panel starts 10 above the first row and is 17 * 27 + 16 = 475 pixels tall, so it is sized by
// the table's row count.
const MenuPage kControlsPage{
    .page = Page::controls,
    .title = "操作説明",
    .panel = {20, kTop - 10, kW - 40, int(kControls.size()) * kPitch + 16},
    .items = items,
    .labelX = 26,
    .hasCursor = false,
    .labelColour = dim,
    .drawBody = drawBody,
    .words = words,
};

}  // namespace player_menu
