// The save and load pages: the automatic slot and the player's own, each with its date, and
// the picture and caption of the one under the cursor; what a slot asks before it is written
// over, deleted or loaded.
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include "platform/files/text_codec.h"
#include "player_menu/menu.h"

namespace player_menu {

namespace {

constexpr int kRowTop = 70, kRowPitch = 40;
// The picture of the save under the cursor, and its caption under it.
constexpr Box kShot{524, 70, SaveFile::kThumbnailWidth, SaveFile::kThumbnailHeight};
constexpr std::size_t kCaptionLines = 9, kCaptionCells = 7;

std::vector<Item> items(const PlayerMenu& m) {
  std::vector<Item> out;
  const std::vector<SlotEntry>& slots = m.slots();
  for (std::size_t i = 0; i <= slots.size(); ++i)
    out.push_back(
        {{24, kRowTop + int(i) * kRowPitch, 470, kRowPitch - 4}, i < slots.size() ? slots[i].slot : m.t(kBack)});
  return out;
}

std::string dateOf(std::int64_t t) {
  const std::time_t time = std::time_t(t);
  std::tm local{};
  localtime_r(&time, &local);
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return text.data();
}

// Each slot by its name and date (or why it has none); the automatic slot is dim on the save
// page, which cannot write it.
void drawItem(PlayerMenu& m, std::size_t i, const Item& item, bool on) {
  const bool unusable = m.page() == Page::save && i == 0;
  const Pixel colour = unusable ? kDim : on ? kChosen : kText;
  Lettering& l = m.lettering();
  const int x = item.box.x + 12, y = item.box.y + 6;
  if (i == m.slots().size()) {
    l.draw(m.cover(), x, y, m.t(kBack), colour, 24);
    return;
  }
  const SlotEntry& e = m.slots()[i];
  const std::string name = e.slot == "auto"    ? m.t("自動")
                           : e.slot == "quick" ? m.t("クイック")
                                               : m.written(std::stoi(e.slot));
  l.draw(m.cover(), x, y, name, colour, 24);
  // The date in its column, or past a longer name (the quick slot's).
  const int column = std::max(item.box.x + 80, x + l.width(name, 24) + 12);
  const std::string what = e.save ? dateOf(e.save->savedAt) : e.error.empty() ? m.t("（空き）") : m.t("（読めません）");
  l.draw(m.cover(), column, y, what, colour, 24, item.box.x + item.box.w);
}

// The caption in lines under the picture: as many words as its width holds, or seven cells
// to a line.
std::vector<std::string> captionLines(const PlayerMenu& m, const std::string& caption) {
  if (m.lettering().proportional()) return m.lettering().captionLines(caption, kShot.w, 24);
  std::vector<std::string> parts;
  const std::vector<std::string> chars = platform::splitCodePoints(caption);
  for (std::size_t at = 0; at < chars.size(); at += kCaptionCells) {
    std::string part;
    for (std::size_t c = at; c < std::min(chars.size(), at + kCaptionCells); ++c) part += chars[c];
    parts.push_back(std::move(part));
  }
  return parts;
}

void drawBody(PlayerMenu& m) {
  const int cursor = m.cursor();
  if (cursor >= int(m.slots().size())) return;
  Surface& cover = m.cover();
  shade(cover, {kShot.x - 4, kShot.y - 4, kShot.w + 8, 420}, kPanel, kPanelAlpha);
  frame(cover, {kShot.x - 1, kShot.y - 1, kShot.w + 2, kShot.h + 2}, kEdge);
  const auto& s = m.slots()[std::size_t(cursor)].save;
  if (!s) return;
  platform::bitBlt(cover, kShot.x, kShot.y, kShot.w, kShot.h, s->thumbnail, 0, 0, platform::Rop::SrcCopy);
  const std::vector<std::string> parts = captionLines(m, s->caption);
  for (std::size_t line = 0; line < parts.size() && line < kCaptionLines; ++line)
    m.lettering().draw(cover, kShot.x, kShot.y + kShot.h + 10 + int(line) * 28, parts[line], kText, 24,
                       kShot.x + kShot.w + 4);
}

// The save page opens on the player's first slot (the automatic one takes no save); the load
// page on the newest save.
void openedToSave(PlayerMenu& m) {
  m.readSlots();
  m.setCursor(1);
}

void openedToLoad(PlayerMenu& m) {
  m.readSlots();
  std::int64_t newest = -1;
  for (std::size_t i = 0; i < m.slots().size(); ++i)
    if (m.slots()[i].save && m.slots()[i].save->savedAt > newest) {
      newest = m.slots()[i].save->savedAt;
      m.setCursor(int(i));
    }
}

// Asks whether to delete the save in `slot`, and does.
void askToRemove(PlayerMenu& m, const std::string& slot) {
  m.ask(m.t("このセーブを削除しますか？"), {m.t("はい"), m.t("いいえ")}, [&m, slot](int answer) {
    if (answer != 0) return;
    const std::string error = deleteSave(m.places().saves, slot);
    const int keep = m.cursor();
    m.go(m.page());
    m.setCursor(keep);
    if (!error.empty()) m.tell(m.t("削除できませんでした。") + "#" + error);
  });
}

void decideToSave(PlayerMenu& m, int item) {
  if (item >= int(m.slots().size())) return m.back();
  const SlotEntry& entry = m.slots()[std::size_t(item)];
  const std::string slot = entry.slot;
  if (!entry.save && entry.error.empty()) return m.save(slot);
  m.ask(m.t("このスロットにはセーブがあります。"), {m.t("上書き"), m.t("削除"), m.t("やめる")}, [&m, slot](int answer) {
    if (answer == 0)
      m.ask(m.t("上書きしますか？"), {m.t("はい"), m.t("いいえ")}, [&m, slot](int yes) {
        if (yes == 0) m.save(slot);
      });
    if (answer == 1) askToRemove(m, slot);
  });
}

void decideToLoad(PlayerMenu& m, int item) {
  if (item >= int(m.slots().size())) return m.back();
  const SlotEntry& entry = m.slots()[std::size_t(item)];
  const std::string slot = entry.slot;
  if (!entry.error.empty())
    return m.ask(m.t("このセーブは読めません。") + "#" + entry.error, {m.t("削除"), m.t("やめる")},
                 [&m, slot](int answer) {
                   if (answer == 0) askToRemove(m, slot);
                 });
  if (!entry.save) return m.cue(false);
  m.ask(m.t("このセーブをロードしますか？"), {m.t("ロード"), m.t("削除"), m.t("やめる")}, [&m, slot](int answer) {
    if (answer == 1) return askToRemove(m, slot);
    if (answer == 0) m.loadSlot(slot);
  });
}

void words(std::vector<MenuWord>& out) {
  out.push_back({"自動", 68, 24});
  out.push_back({"クイック", 110, 24});
  for (const char* w : {"（空き）", "（読めません）"}) out.push_back({w, 390, 24});
  // Questions and messages wrap in their box; the answers sit in 120-pixel buttons.
  for (const char* w : {"このセーブを削除しますか？", "削除できませんでした。", "このスロットにはセーブがあります。",
                        "上書きしますか？", "このセーブは読めません。", "このセーブをロードしますか？"})
    out.push_back({w, kW - 160, 24});
  for (const char* w : {"上書き", "削除", "ロード"}) out.push_back({w, 100, 24});
}

}  // namespace

extern const MenuPage kSavePage, kLoadPage;
const MenuPage kSavePage{
    .page = Page::save,
    .title = "セーブ",
    .panel = {16, 62, 486, 12},
    .panelPerItem = kRowPitch,
    .items = items,
    .firstItem = 1,
    .opened = openedToSave,
    .drawItem = drawItem,
    .drawBody = drawBody,
    .decide = decideToSave,
    .words = words,
};
const MenuPage kLoadPage{
    .page = Page::load,
    .title = "ロード",
    .panel = {16, 62, 486, 12},
    .panelPerItem = kRowPitch,
    .items = items,
    .opened = openedToLoad,
    .drawItem = drawItem,
    .drawBody = drawBody,
    .decide = decideToLoad,
};

}  // namespace player_menu
