// The settings: the volumes, the automatic advance, the setup screen's answers, the window and
// the language, each changed by the arrows or a click on its row.
#include <algorithm>
#include <array>

#include "player_menu/menu.h"

namespace player_menu {

namespace {

using Setting = platform::Handlers::Setting;

constexpr std::array<const char*, 12> kLabels = {
    "音楽の音量", "効果音の音量", "自動送り",           "画面効果の速さ",   "文字", "全画面表示", "窓の大きさ",
    "言語",       "未読も飛ばす", "選択肢の後も飛ばす", "クイックバー常時", "戻る"};
enum Row {
  kMusicVolume,
  kEffectsVolume,
  kAutoAdvance,
  kSpeed,
  kFont,
  kFullscreen,
  kWindowScale,
  kLanguage,
  kSkipUnread,
  kSkipAfterChoices,
  kQuickBarAlways,
  kBackRow
};
// Each language by its own name.
constexpr std::array<const char*, view::kLanguageCount> kLanguageNames = {"日本語", "English"};
constexpr std::array<const char*, 4> kAutoAdvanceValues = {"切", "短め", "普通", "長め"};
constexpr const char* kSample = "文字の見本　霧島兄妹とダイスパレス";
// The rows: the first one's top and their pitch; the arrows and the value between them.
constexpr int kTop = 66, kPitch = 32;
constexpr int kLowerArrowX = 300, kValueX = 332, kRaiseArrowX = 676, kValueEnd = 670;

std::vector<Item> items(const PlayerMenu& m) {
  std::vector<Item> out;
  for (std::size_t i = 0; i < kLabels.size(); ++i)
    out.push_back({{30, kTop + int(i) * kPitch, 670, kPitch - 4}, m.t(kLabels[i])});
  return out;
}

std::vector<std::string> splitItems(std::string_view list) {
  std::vector<std::string> out;
  while (true) {
    const std::size_t hash = list.find('#');
    out.emplace_back(list.substr(0, hash));
    if (hash == std::string_view::npos) break;
    list.remove_prefix(hash + 1);
  }
  return out;
}

// The value of row `row` as the page shows it; "" for the row that goes back.
std::string value(const PlayerMenu& m, std::size_t row) {
  const view::Setup setup = m.session().view().setup();
  const Preferences& prefs = m.preferences();
  switch (Row(row)) {
    case kMusicVolume: return m.percent(prefs.musicVolume);
    case kEffectsVolume: return m.percent(prefs.effectsVolume);
    case kAutoAdvance: return m.t(kAutoAdvanceValues[std::size_t(std::clamp(prefs.autoAdvance, 0, 3))]);
    case kSkipUnread: return m.t(prefs.skipUnread != 0 ? "入" : "切");
    case kSkipAfterChoices: return m.t(prefs.skipAfterChoices != 0 ? "入" : "切");
    case kQuickBarAlways: return m.t(prefs.quickBar != 0 ? "入" : "切");
    case kSpeed: return splitItems(m.answers(view::SetupQuestion::speed))[std::size_t(std::clamp(setup.speed, 0, 2))];
    case kFont: return splitItems(m.answers(view::SetupQuestion::font))[std::size_t(std::clamp(setup.font, 0, 2))];
    case kFullscreen: return m.t(m.host().windowMode().fullscreen ? "入" : "切");
    case kWindowScale: {
      const int scale = m.host().windowMode().scale;
      return scale > 0 ? m.times(scale) : m.t("自由");
    }
    case kLanguage: return kLanguageNames[std::size_t(std::max(0, view::languageNumber(m.host().language)))];
    case kBackRow: break;
  }
  return "";
}

void drawItem(PlayerMenu& m, std::size_t i, const Item& item, bool on) {
  Lettering& l = m.lettering();
  const int y = item.box.y + (item.box.h - 24) / 2;
  l.draw(m.cover(), item.box.x + 14, y, item.label, on ? kChosen : kText, 24);
  const std::string shown = value(m, i);
  if (shown.empty()) return;
  l.draw(m.cover(), kLowerArrowX, y, "←", on ? kChosen : kDim, 24);
  l.draw(m.cover(), kValueX, y, shown, on ? kChosen : kText, 24, kValueEnd);
  l.draw(m.cover(), kRaiseArrowX, y, "→", on ? kChosen : kDim, 24);
}

// A sample of the chosen lettering under the rows.
void drawBody(PlayerMenu& m) {
  const int top = kTop + int(kLabels.size()) * kPitch + 12;
  shade(m.cover(), {20, top, kW - 40, 56}, kPanel, kPanelAlpha);
  m.lettering().draw(m.cover(), 40, top + 12, m.t(kSample), kText, 32);
}

void change(PlayerMenu& m, int row, int by) {
  session::Session& session = m.session();
  platform::Platform& host = m.host();
  Preferences& prefs = m.prefs();
  const view::Setup setup = session.view().setup();
  auto step = [&](int value, int lo, int hi, int stepBy) { return std::clamp(value + by * stepBy, lo, hi); };
  // A volume is heard at its new level at once: a cue plays.
  auto volume = [&](int& percent, const char* which) {
    percent = step(percent, 0, 100, 10);
    session.note(std::string("menu: ") + which + " volume " + std::to_string(percent));
    m.applyVolumes();
    m.keepPreferences();
    m.cue(false);
  };
  // A setting that is on or off, kept at once.
  auto toggle = [&](int& on) {
    on = step(on, 0, 1, 1);
    m.keepPreferences();
  };
  switch (Row(row)) {
    case kMusicVolume: volume(prefs.musicVolume, "music"); break;
    case kEffectsVolume: volume(prefs.effectsVolume, "effects"); break;
    case kSkipUnread: toggle(prefs.skipUnread); break;
    case kSkipAfterChoices: toggle(prefs.skipAfterChoices); break;
    case kQuickBarAlways: toggle(prefs.quickBar); break;
    case kAutoAdvance:
      prefs.autoAdvance = step(prefs.autoAdvance, 0, 3, 1);
      m.setAutoAdvance(prefs.autoAdvance != 0);
      m.keepPreferences();
      break;
    case kSpeed:
      if (const int v = step(setup.speed, 0, 2, 1); v != setup.speed) session.changeSetting(Setting::speed, v);
      break;
    case kFont:
      if (const int v = step(setup.font, 0, 2, 1); v != setup.font) session.changeSetting(Setting::font, v);
      break;
    case kFullscreen: host.setFullscreen(by > 0); break;
    case kWindowScale: {
      const platform::WindowMode mode = host.windowMode();
      host.setWindowScale(std::clamp(std::max(1, mode.scale) + by, 1, std::max(1, mode.largestScale)));
      break;
    }
    case kLanguage: {
      const int last = int(view::kLanguageCount) - 1;
      const int n = std::clamp(std::max(0, view::languageNumber(host.language)) + by, 0, last);
      if (view::language(std::size_t(n)) == host.language) break;
      // The menu speaks it at once; the game from its next row or screen.
      host.language = std::string(view::language(std::size_t(n)));
      prefs.language = host.language;
      m.keepPreferences();
      m.readWords();
      session.changeSetting(Setting::language, n);
      break;
    }
    case kBackRow: break;
  }
}

// Fullscreen turns over; any other value goes up.
void decide(PlayerMenu& m, int row) {
  if (row == kBackRow) return m.back();
  change(m, row, row == kFullscreen && m.host().windowMode().fullscreen ? -1 : 1);
}

// The arrow before a value lowers it; anywhere else on the row raises it (and turns
// fullscreen over).
void click(PlayerMenu& m, int row, int x) {
  if (row == kBackRow) return m.back();
  m.setCursor(row);
  if (row == kFullscreen) return decide(m, row);
  change(m, row, x >= kLowerArrowX && x < kValueX ? -1 : 1);
}

void words(std::vector<MenuWord>& out) {
  for (const char* w : kLabels) out.push_back({w, kLowerArrowX - 44, 24});
  for (const char* w : kAutoAdvanceValues) out.push_back({w, kValueEnd - kValueX, 24});
  for (const char* w : {"入", "自由"}) out.push_back({w, kValueEnd - kValueX, 24});
  out.push_back({kSample, kW - 80, 32});
}

}  // namespace

extern const MenuPage kSettingsPage;
const MenuPage kSettingsPage{
    .page = Page::settings,
    .title = "設定",
    .panel = {20, kTop - 8, kW - 40, int(kLabels.size()) * kPitch + 12},
    .items = items,
    .drawItem = drawItem,
    .drawBody = drawBody,
    .decide = decide,
    .change = change,
    .click = click,
    .words = words,
};

}  // namespace player_menu
