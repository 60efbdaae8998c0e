// Every page of the player's menu: a new page is its own file and one line here.
#include <array>

#include "player_menu/page.h"

namespace player_menu {

extern const MenuPage kMainPage, kHistoryPage, kSettingsPage, kSavePage, kLoadPage, kControlsPage, kLoadingPage;

namespace {
constexpr std::array<const MenuPage*, 7> kPages = {
    &kMainPage, &kHistoryPage, &kSettingsPage, &kSavePage, &kLoadPage, &kControlsPage, &kLoadingPage,
};
}  // namespace

std::span<const MenuPage* const> menuPages() { return kPages; }

const MenuPage* menuPage(Page page) {
  for (const MenuPage* p : kPages)
    if (p->page == page) return p;
  return nullptr;
}

}  // namespace player_menu
