// The menu's first page: back to the game, the other pages, and quitting.
#include <array>

#include "player_menu/menu.h"

namespace player_menu {

namespace {

// The enumerators follow kItems' order, because decide casts the item index straight to MainItem.
enum MainItem { kResume, kHistory, kSave, kLoad, kSettings, kControls, kTitle, kQuit };
constexpr std::array<const char*, 8> kItems = {"続ける", "履歴",     "セーブ",     "ロード",
                                               "設定",   "操作説明", "タイトルへ", "終了"};
constexpr int kTop = 106, kPitch = 46;

// Item i's box is at y = 106 + 46 * i and is 40 tall, so the last item (7) starts at 428.
std::vector<Item> items(const PlayerMenu& m) {
  std::vector<Item> out;
  for (std::size_t i = 0; i < kItems.size(); ++i)
    out.push_back({{250, kTop + int(i) * kPitch, 230, kPitch - 6}, m.t(kItems[i])});
  return out;
}

void decide(PlayerMenu& m, int item) {
  // Every item plays the decided cue, including the two that only ask first.
  m.cue(true);
  switch (MainItem(item)) {
    case kResume: return m.close();
    case kHistory: m.session().note("menu: the history"); return m.go(Page::history);
    case kSave: return m.go(Page::save);
    case kLoad: return m.go(Page::load);
    case kSettings: return m.go(Page::settings);
    case kControls: return m.go(Page::controls);
    case kTitle:
      // ask starts a two-answer question on the second answer, so Return alone keeps the game;
      // only answer 0 acts.
      return m.ask(m.t("タイトル画面に戻りますか？"), {m.t("はい"), m.t("いいえ")}, [&m](int answer) {
        if (answer == 0) m.toTitle();
      });
    case kQuit:
      return m.ask(m.t("ゲームを終了しますか？"), {m.t("はい"), m.t("いいえ")}, [&m](int answer) {
        if (answer == 0) m.quit();
      });
  }
}

// Each label gets the 210-pixel width and 32-pixel cell of its item; the questions wrap in their
// box.
void words(std::vector<MenuWord>& out) {
  for (const char* w : kItems) out.push_back({w, 210, 32});
  out.push_back({"ゲームを終了しますか？", kW - 160, 24});
  out.push_back({"タイトル画面に戻りますか？", kW - 160, 24});
}

}  // namespace

extern const MenuPage kMainPage;
// The cursor is kept per page by go(), but openAt empties kept_, so it is remembered only while
// the menu stays open. The panel is 8 * 46 + 22 = 390 tall.
const MenuPage kMainPage{
    .page = Page::main,
    .title = "メニュー",
    .panel = {230, kTop - 14, 270, int(kItems.size()) * kPitch + 22},
    .items = items,
    .labelX = 20,
    .labelY = 4,
    .labelCell = 32,
    .remembersCursor = true,
    .decide = decide,
    .words = words,
};

}  // namespace player_menu
