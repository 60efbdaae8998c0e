// The setup screen: machine speed, then font; both setting files, then the notice screen.
#include "frame/frame.h"
#include "frame/ids.h"
#include "frame/selection.h"
#include "frame/translation.h"
#include "menus/menu_texts.h"
#include "menus/menus.h"
#include "text/text.h"

namespace {
// Both pages' lists are as long and as wide.
static_assert(menu_texts::kSpeedChoices.items == menu_texts::kFontChoices.items &&
              menu_texts::kSpeedChoices.cells == menu_texts::kFontChoices.cells);
// The cursor's highest row, the bound moveCursor keeps it within; one value serves both pages
// because the static_assert above holds their lists equal.
constexpr int kLastSetting = menu_texts::kSpeedChoices.items - 1;
// Each cell of a list is 32 pixels wide, so a list of 10 cells would make the highlight and the
// hit rows 320 pixels wide.
constexpr int kSettingWidth = 32 * menu_texts::kSpeedChoices.cells;
}  // namespace

// Every setting is put back to its first value and the cursor to row 0 before the speed page
// opens, so each visit to setup starts from the same state.
void 設定前(GameState& g) {
  g.menus.settingsCursor = 0;
  g.settings.speedClass = kSpeedSlow;
  g.settings.fontChoice = kFontGothic;
  g.settings.fontOffsetX = 0;
  g.settings.fontOffsetY = 0;
  g.text.fontstFace = "ＭＳ Ｐゴシック";
  メッセージウインドゥ出現(g);
  g.s.ConfigrationS.show(true);
  g.selectScreen = kScreenSetupSpeed;
  アイテム一覧(g);
  総合(g, kModeSelecting);
}

void 設定カーソル(GameState& g) {
  // Row n runs from y = 32n to 32n + 31: row 2 inverts (0, 64) to (kSettingWidth - 1, 95).
  invertBox(g.s.ConfigrationS, 0, 32 * g.menus.settingsCursor, kSettingWidth - 1, 32 * g.menus.settingsCursor + 31);
}

void 設定上(GameState& g) {
  moveCursor(g, g.menus.settingsCursor, g.menus.settingsCursor - 1, kLastSetting, 設定カーソル);
}

void 設定下(GameState& g) {
  moveCursor(g, g.menus.settingsCursor, g.menus.settingsCursor + 1, kLastSetting, 設定カーソル);
}

void 設定決定(GameState& g) {
  Soundpl(g, kSoundDecision);
  // The speed page's decision only records the speed and opens the font page at row 0; nothing is
  // written to disk yet.
  if (g.menus.settingsPage == kSetupSpeedPage) {
    g.keyState = kKeyNone;
    g.settings.speedClass = numbered<SpeedClass>(g.menus.settingsCursor);
    g.menus.settingsCursor = 0;
    g.selectScreen = kScreenSetupFont;
    アイテム一覧(g);
    return;
  }
  g.settings.fontChoice = numbered<FontChoice>(g.menus.settingsCursor);
  g.keyState = kKeyNone;
  // The setting files are written only after the font is chosen, and the window and setup layer
  // come down before the notice event starts.
  設定ファイル書き込み(g);
  フォント設定書き込み(g);
  g.s.msgbx.show(false);
  clear(g.s.msgbx);
  g.s.ConfigrationS.show(false);
  総合(g, kModeIdle);
  evttr(g, kEventNotice);
}

namespace {

std::string_view local(const GameState& g, const menu_texts::MenuText& text) { return tr(g, text.place, text.text); }

void prepareSpeedPage(GameState& g) {
  g.menus.settingsPage = kSetupSpeedPage;
  prepareTextSurface(g, kSlotSetup);
  // The list is drawn into the setup layer and its help into the message window; the cursor is
  // drawn last, over the text.
  Fprces(g, 0, 0, local(g, menu_texts::kSpeedChoices.words), kSlotSetup);
  Fprces(g, 0, 0, local(g, menu_texts::kSpeedHelp), kSlotMessage);
  設定カーソル(g);
}

void prepareFontPage(GameState& g) {
  // The speed page's help is still in the message window, so it is cleared before the font help is
  // drawn.
  clear(*g.surfaces[kSlotMessage]);
  prepareTextSurface(g, kSlotSetup);
  Fprces(g, 0, 0, local(g, menu_texts::kFontChoices.words), kSlotSetup);
  Fprces(g, 0, 0, local(g, menu_texts::kFontHelp), kSlotMessage);
  // 設定決定 reads settingsPage to tell which page is deciding.
  g.menus.settingsPage = kSetupFontPage;
  設定カーソル(g);
}

// The three option rows, as wide as 設定カーソル inverts, as settingsCursor.
std::vector<HitBox> setupRows(const GameState& g) {
  std::vector<HitBox> v;
  v.reserve(std::size_t(kLastSetting) + 1);
  // rowOf clips each row to the layer, so a row below its bottom gets zero height.
  for (int row = 0; row <= kLastSetting; ++row) v.push_back(rowOf(g.s.ConfigrationS, row, kSettingWidth));
  return v;
}

// Both pages take the same keys and point alike: one cursor over their rows.
constexpr SelectionScreen settingsPage(SelectScreen screen, void (*prepare)(GameState&)) {
  return {
      .screen = screen,
      .up = 設定上,
      .down = 設定下,
      .decide = 設定決定,
      .prepare = prepare,
      .cursor = cursorOf<&GameState::menus, &MenuState::settingsCursor>,
      .setCursor = setCursorOf<&GameState::menus, &MenuState::settingsCursor>,
      .drawCursor = 設定カーソル,
      .targets = setupRows,
      .wheelAway = 設定上,
      .wheelTowards = 設定下,
  };
}

}  // namespace

// Because of constinit, both tables must be built while compiling, which settingsPage allows by
// being constexpr.
constinit const SelectionScreen kSetupSpeedScreen = settingsPage(kScreenSetupSpeed, prepareSpeedPage);
constinit const SelectionScreen kSetupFontScreen = settingsPage(kScreenSetupFont, prepareFontPage);
