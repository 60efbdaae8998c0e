// The player's menu: its pages, their keys, pointer and wheel, and how it pauses the game.
#include "player_menu/menu.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "platform/files/text_codec.h"
#include "view/words.h"

using platform::rgb;
using platform::VK_DOWN;
using platform::VK_LEFT;
using platform::VK_NEXT;
using platform::VK_PRIOR;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using platform::VK_SHIFT;
using platform::VK_UP;

namespace player_menu {

namespace {

// The menu's own words, in the game's language.
constexpr std::array<const char*, 7> kMainItems = {"続ける", "履歴", "セーブ", "ロード", "設定", "操作説明", "終了"};
enum MainItem { kResume, kHistory, kSave, kLoad, kSettings, kControlsPage, kQuit };
constexpr std::array<const char*, 9> kSettingLabels = {
    "音楽の音量", "効果音の音量", "自動送り", "画面効果の速さ", "文字", "全画面表示", "窓の大きさ", "言語", "戻る"};
enum SettingRow {
  kMusicVolume,
  kEffectsVolume,
  kAutoAdvance,
  kSpeed,
  kFont,
  kFullscreen,
  kWindowScale,
  kLanguage,
  kSettingsBack
};
// Each language by its own name.
constexpr std::array<const char*, view::kLanguageCount> kLanguageNames = {"日本語", "English"};
// The settings' rows: their pitch and the first one's top.
constexpr int kSettingTop = 72, kSettingPitch = 40;
constexpr std::array<const char*, 4> kAutoAdvanceValues = {"切", "短め", "普通", "長め"};
constexpr const char* kBack = "戻る";
constexpr const char* kSample = "文字の見本　霧島兄妹とダイスパレス";

// The controls, as the README's table has them.
constexpr std::array<std::array<const char*, 2>, 9> kControls = {{
    {"決定", "Enter・左クリック・パッドのA"},
    {"取り消し", "Shift・パッドのB"},
    {"選ぶ", "矢印キー・ホイール・十字キー"},
    {"メニュー", "Esc・右クリック・パッドのBack"},
    {"履歴", "ホイールを上・Page Up（会話中）"},
    {"履歴を送る", "Page Up・Page Down"},
    {"全画面", "Alt+Enter・F11"},
    {"ゲーム終了", "Ctrl+Q"},
    {"パッド", "左スティックも十字キーと同じ"},
}};

// Colours: the menu's own, on the darkened game.
constexpr Pixel kText = rgb(235, 235, 235);
constexpr Pixel kChosen = rgb(255, 220, 90);
constexpr Pixel kDim = rgb(150, 150, 150);
constexpr Pixel kPanel = rgb(10, 14, 40);
constexpr Pixel kBar = rgb(60, 80, 170);
constexpr Pixel kEdge = rgb(120, 140, 220);
constexpr Pixel kChoiceColour = rgb(120, 220, 255);

constexpr int kW = platform::kClientWidth, kH = platform::kClientHeight;

// The settings' values and the arrow before them.
constexpr int kLowerArrowX = 300, kValueX = 332;

// The loading page: its panel, with the progress bar and the button that cancels.
constexpr Box kLoadingPanel{200, 200, 330, 150};
constexpr Box kLoadingCancel{kLoadingPanel.x + 105, kLoadingPanel.y + 96, 120, 40};

// The question or message box: its left edge and inner margin, its lines (24-pixel cells,
// 30 apart), its least height and its middle, and how near the picture's edges it may grow.
constexpr int kDialogLeft = 60, kDialogPad = 20, kDialogCell = 24, kDialogPitch = 30;
constexpr int kDialogLeast = 210, kDialogMiddle = 285, kDialogMargin = 16;
// The answers' buttons, in a row under the text.
constexpr int kButtonW = 120, kButtonH = 40, kButtonPitch = 140, kButtonGap = 16;

// Lines of the history view, in 24-pixel cells.
constexpr int kHistoryTop = 72, kHistoryLine = 30, kHistoryLines = 14, kHistoryLeft = 40;

// The automatic advance's wait before a row moves on: a base and a share per character.
struct Delay {
  int baseMs, perCharacterMs;
};
constexpr std::array<Delay, 4> kDelays = {{{0, 0}, {800, 40}, {1500, 70}, {2500, 100}}};

std::string fullWidthNumber(int n) {
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string digits = std::to_string(n), out;
  for (char c : digits) out += kDigits[c - '0'];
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

std::string dateOf(std::int64_t t) {
  const std::time_t time = std::time_t(t);
  std::tm local{};
  localtime_r(&time, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  return text;
}

}  // namespace

std::vector<MenuWord> menuWords() {
  std::vector<MenuWord> out;
  auto add = [&out](std::initializer_list<std::string_view> words, int width, int cell) {
    for (std::string_view w : words) out.push_back({w, width, cell});
  };
  for (const char* w : kMainItems) add({w}, 210, 32);
  for (const char* w : kSettingLabels) add({w}, kLowerArrowX - 44, 24);
  for (const char* w : kAutoAdvanceValues) add({w}, 670 - kValueX, 24);
  add({"入", "自由"}, 670 - kValueX, 24);
  add({kBack}, 74, 24);
  add({kSample}, kW - 80, 32);
  for (const auto& [what, how] : kControls) {
    add({what}, 180, 24);
    add({how}, kW - 24 - 220, 24);
  }
  add({"メニュー", "履歴", "設定", "操作説明", "セーブ", "ロード"}, 500, 32);
  // Questions and messages wrap in their box; the answers sit in 120-pixel buttons.
  add({"ゲームを終了しますか？", "このセーブを削除しますか？", "削除できませんでした。",
       "このスロットにはセーブがあります。", "上書きしますか？", "このセーブは読めません。",
       "このセーブをロードしますか？", "セーブしました。", "セーブできませんでした。", "ロードできませんでした。"},
      kW - 160, 24);
  add({"はい", "いいえ", "上書き", "削除", "やめる", "ロード"}, 100, 24);
  // The save's caption for a screen without a row, under its picture.
  add({"宝箱の勝負", "ルール選択", "メインメニュー", "キャラクター選択", "選択肢", "設定画面", "スタッフロール",
       "タイトル"},
      SaveFile::kThumbnailWidth, 24);
  add({"自動"}, 68, 24);
  add({"（空き）", "（読めません）"}, 390, 24);
  add({"まだ何もありません。"}, kW - 80, 24);
  add({"ロード中…"}, 280, 32);
  return out;
}

PlayerMenu::PlayerMenu(platform::Platform& host, session::Session& session, Places places)
    : host_(host), session_(session), places_(std::move(places)), lettering_(session.view()) {
  prefs_ = loadPreferences(places_.config);
  readWords();
  session_.prepareGame = [this](Game& game) {
    const view::GameView game_view(game);
    game_view.onRowShown([this](std::string_view row) { history_.row(row); });
    game_view.onChoiceTaken([this](std::string_view item) { history_.choice(item); });
  };
}

PlayerMenu::~PlayerMenu() {
  host_.window.cover = nullptr;
  session_.prepareGame = nullptr;
}

// The game's handlers while the menu is closed; the menu's while it is open.

void PlayerMenu::load() { session_.load(); }

void PlayerMenu::keyDown(int k) {
  if (!open()) {
    // Page Up while a row waits opens the history, as the wheel does.
    if (k == VK_PRIOR && session_.view().rowWait() != view::RowWait::none) {
      historyByShortcut_ = true;
      openAt(Page::history);
      return;
    }
    gameKeys_.insert(k);
    session_.keyDown(k);
    return;
  }
  if (dialog_) {
    Dialog& d = *dialog_;
    // A message goes at any key; a question at Shift too, unanswered.
    if (d.options.empty() || k == VK_SHIFT) {
      dialog_.reset();
    } else if (k == VK_LEFT || k == VK_UP) {
      d.cursor = std::max(0, d.cursor - 1);
    } else if (k == VK_RIGHT || k == VK_DOWN) {
      d.cursor = std::min(int(d.options.size()) - 1, d.cursor + 1);
    } else if (k == VK_RETURN) {
      Dialog taken = std::move(d);
      dialog_.reset();
      cue(true);
      if (taken.then) taken.then(taken.cursor);
    }
    if (open()) draw();
    return;
  }
  if (!move(k)) {
    if (k == VK_RETURN) decide();
    if (k == VK_SHIFT) back();
  }
  if (open()) draw();
}

bool PlayerMenu::move(int k) {
  switch (k) {
    case VK_UP: up(); return true;
    case VK_DOWN: down(); return true;
    case VK_LEFT: change(-1); return true;
    case VK_RIGHT: change(1); return true;
    case VK_PRIOR: scrollHistory(kHistoryLines - 1); return true;
    case VK_NEXT: scrollHistory(-(kHistoryLines - 1)); return true;
    default: return false;
  }
}

void PlayerMenu::keyRepeat(int k) {
  if (!open()) {
    session_.keyRepeat(k);
    return;
  }
  // A held key moves, never decides.
  if (!dialog_ && move(k)) draw();
}

void PlayerMenu::keyUp(int k) {
  // A key the game saw pressed is let go in the game too, menu or not.
  if (gameKeys_.erase(k) || !open()) session_.keyUp(k);
}

void PlayerMenu::pointerMove(int x, int y) {
  if (!open()) {
    session_.pointerMove(x, y);
    return;
  }
  if (dialog_) return;
  const int item = itemAt(x, y);
  if (item >= 0 && item != cursor_ && page_ != Page::history && page_ != Page::controls) {
    cursor_ = item;
    draw();
  }
}

void PlayerMenu::pointerDown(int x, int y) {
  if (!open()) {
    gameClick_ = true;
    session_.pointerDown(x, y);
    return;
  }
  if (dialog_) {
    const std::vector<Item> options = items();
    for (std::size_t i = 0; i < options.size(); ++i)
      if (options[i].box.contains(x, y)) {
        dialog_->cursor = int(i);
        keyDown(VK_RETURN);
        return;
      }
    if (dialog_->options.empty()) keyDown(VK_RETURN);
    return;
  }
  const int item = itemAt(x, y);
  if (item < 0) return;
  if (page_ == Page::settings && item != kSettingsBack) {
    // The arrow before a value lowers it; anywhere else on the row raises it (and turns
    // fullscreen over).
    cursor_ = item;
    if (item == kFullscreen)
      change(host_.windowMode().fullscreen ? -1 : 1);
    else
      change(x >= kLowerArrowX && x < kValueX ? -1 : 1);
  } else if (page_ == Page::history || page_ == Page::controls) {
    back();
  } else {
    cursor_ = item;
    decide();
  }
  if (open()) draw();
}

void PlayerMenu::pointerUp(int x, int y) {
  if (gameClick_ || !open()) {
    gameClick_ = false;
    session_.pointerUp(x, y);
  }
}

void PlayerMenu::wheel(int notches) {
  if (!open()) {
    if (notches > 0 && session_.view().rowWait() != view::RowWait::none) {
      historyByShortcut_ = true;
      openAt(Page::history);
      return;
    }
    session_.wheel(notches);
    return;
  }
  if (dialog_) return;
  if (page_ == Page::history) {
    // Down past the newest row closes the history.
    if (notches < 0 && historyScroll_ == 0) {
      back();
    } else {
      scrollHistory(3 * notches);
    }
  } else {
    for (; notches > 0; --notches) up();
    for (; notches < 0; ++notches) down();
  }
  if (open()) draw();
}

void PlayerMenu::paint() {
  // While the menu covers the game, the game's picture is already as it left it.
  if (!open()) session_.paint();
}

void PlayerMenu::unload() {
  autosave();
  if (open()) host_.window.cover = nullptr;
  session_.unload();
}

void PlayerMenu::timer(platform::TimerId id) {
  // The window makes its media once its first picture is up, before its first tick: the
  // player's volumes are set then, not at start-up, which would make it earlier.
  if (!volumesSet_) {
    volumesSet_ = true;
    applyVolumes();
  }
  if (!open()) {
    session_.timer(id);
    if (id == platform::TimerId::total) advanceByItself();
    return;
  }
  // Paused: the game hears no tick.
}

bool PlayerMenu::busy() const { return page_ == Page::loading; }

// A load replays its save in slices, the page showing how far it is; it begins on the first
// slice, so that the page is up before the save is read.
void PlayerMenu::work(const std::function<bool()>& more) {
  if (page_ != Page::loading) return;
  if (!pendingLoad_.empty()) {
    loadingSlot_ = std::exchange(pendingLoad_, {});
    reading_ = std::async(std::launch::async, readSaveToLoad, places_.saves, loadingSlot_);
  }
  if (reading_.valid()) {
    while (reading_.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
      if (!more()) return draw();
    SaveToLoad read = reading_.get();
    if (read.empty) return refuseLoad(saveFileName(loadingSlot_) + ": " + t("まだ何もありません。"));
    if (!read.journal) return refuseLoad(read.why);
    if (const std::string why = startLoading(std::move(*read.journal), read.fingerprint); !why.empty())
      return refuseLoad(why);
  }
  if (session_.continueLoad(more))
    finishLoading();
  else
    draw();
}

void PlayerMenu::menu() {
  if (page_ == Page::loading) {
    cancelLoading();
  } else if (open()) {
    close();
  } else {
    historyByShortcut_ = false;
    openAt(Page::main);
  }
}

// Opening and closing.

void PlayerMenu::openAt(Page page) {
  session_.note(page == Page::history ? "menu: the history" : "menu: opened");
  host_.media().pause(true);
  host_.window.captureGameInto(backdrop_);
  darken(backdrop_, 25);
  host_.window.cover = &cover_;
  mainCursor_ = 0;
  go(page);
}

void PlayerMenu::close() {
  session_.note("menu: closed");
  page_ = Page::closed;
  dialog_.reset();
  host_.window.cover = nullptr;
  host_.media().pause(false);
}

void PlayerMenu::go(Page page) {
  if (page_ == Page::main) mainCursor_ = cursor_;
  page_ = page;
  dialog_.reset();
  cursor_ = 0;
  historyScroll_ = 0;
  if (page == Page::main) cursor_ = mainCursor_;
  if (page == Page::save || page == Page::load) {
    slots_ = listSaves(places_.saves);
    if (page == Page::save) {
      cursor_ = 1;  // the first slot of the player's own
    } else {
      std::int64_t newest = -1;
      for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].save && slots_[i].save->savedAt > newest) {
          newest = slots_[i].save->savedAt;
          cursor_ = int(i);
        }
    }
  }
  draw();
}

void PlayerMenu::back() {
  if (page_ == Page::main || (page_ == Page::history && historyByShortcut_)) {
    close();
    return;
  }
  go(Page::main);
}

// Moving and deciding.

void PlayerMenu::up() {
  if (page_ == Page::history) return scrollHistory(1);
  const int n = int(items().size());
  if (n == 0) return;
  const int first = page_ == Page::save ? 1 : 0;  // the automatic slot takes no save
  if (cursor_ > first) {
    --cursor_;
    cue(false);
  }
}

void PlayerMenu::down() {
  if (page_ == Page::history) {
    if (historyScroll_ == 0 && historyByShortcut_) return back();
    return scrollHistory(-1);
  }
  const int n = int(items().size());
  if (cursor_ < n - 1) {
    ++cursor_;
    cue(false);
  }
}

void PlayerMenu::change(int by) {
  if (page_ != Page::settings) return;
  const view::Setup setup = session_.view().setup();
  auto step = [&](int value, int lo, int hi, int stepBy) { return std::clamp(value + by * stepBy, lo, hi); };
  // A volume is heard at its new level at once: a cue plays.
  auto volume = [&](int& percent, const char* which) {
    percent = step(percent, 0, 100, 10);
    session_.note(std::string("menu: ") + which + " volume " + std::to_string(percent));
    applyVolumes();
    keepPreferences();
    cue(false);
  };
  switch (SettingRow(cursor_)) {
    case kMusicVolume: volume(prefs_.musicVolume, "music"); break;
    case kEffectsVolume: volume(prefs_.effectsVolume, "effects"); break;
    case kAutoAdvance:
      prefs_.autoAdvance = step(prefs_.autoAdvance, 0, 3, 1);
      keepPreferences();
      break;
    case kSpeed:
      if (const int v = step(setup.speed, 0, 2, 1); v != setup.speed) session_.changeSetting(Setting::speed, v);
      break;
    case kFont:
      if (const int v = step(setup.font, 0, 2, 1); v != setup.font) session_.changeSetting(Setting::font, v);
      break;
    case kFullscreen: host_.setFullscreen(by > 0); break;
    case kWindowScale: {
      const platform::WindowMode mode = host_.windowMode();
      host_.setWindowScale(std::clamp(std::max(1, mode.scale) + by, 1, std::max(1, mode.largestScale)));
      break;
    }
    case kLanguage: {
      const int last = int(view::kLanguageCount) - 1;
      const int n = std::clamp(std::max(0, view::languageNumber(host_.language)) + by, 0, last);
      if (view::language(std::size_t(n)) == host_.language) break;
      // The menu speaks it at once; the game from its next row or screen.
      host_.language = std::string(view::language(std::size_t(n)));
      prefs_.language = host_.language;
      keepPreferences();
      readWords();
      session_.changeSetting(Setting::language, n);
      break;
    }
    case kSettingsBack: break;
  }
}

void PlayerMenu::decide() {
  switch (page_) {
    case Page::main: cue(true); return decideMain();
    case Page::history:
    case Page::controls: return back();
    case Page::settings:
      if (cursor_ == kSettingsBack) return back();
      if (cursor_ == kFullscreen) return change(host_.windowMode().fullscreen ? -1 : 1);
      return change(1);
    case Page::save:
    case Page::load: return decideSlot();
    case Page::loading: return cancelLoading();
    case Page::closed: return;
  }
}

void PlayerMenu::decideMain() {
  switch (MainItem(cursor_)) {
    case kResume: return close();
    case kHistory: session_.note("menu: the history"); return go(Page::history);
    case kSave: return go(Page::save);
    case kLoad: return go(Page::load);
    case kSettings: return go(Page::settings);
    case kControlsPage: return go(Page::controls);
    case kQuit:
      return ask(t("ゲームを終了しますか？"), {t("はい"), t("いいえ")}, [this](int answer) {
        if (answer != 0) return;
        autosave();
        session_.finish();
        host_.quit(0);
      });
  }
}

void PlayerMenu::decideSlot() {
  if (cursor_ >= int(slots_.size())) return back();
  const SlotEntry& entry = slots_[std::size_t(cursor_)];
  const std::string slot = entry.slot;
  auto remove = [this, slot] {
    ask(t("このセーブを削除しますか？"), {t("はい"), t("いいえ")}, [this, slot](int answer) {
      if (answer != 0) return;
      const std::string error = deleteSave(places_.saves, slot);
      const int keep = cursor_;
      go(page_);
      cursor_ = keep;
      if (!error.empty()) tell(t("削除できませんでした。") + "#" + error);
    });
  };
  if (page_ == Page::save) {
    if (!entry.save && entry.error.empty()) return save(slot);
    return ask(t("このスロットにはセーブがあります。"), {t("上書き"), t("削除"), t("やめる")},
               [this, slot, remove](int answer) {
                 if (answer == 0)
                   ask(t("上書きしますか？"), {t("はい"), t("いいえ")}, [this, slot](int yes) {
                     if (yes == 0) save(slot);
                   });
                 if (answer == 1) remove();
               });
  }
  if (!entry.error.empty())
    return ask(t("このセーブは読めません。") + "#" + entry.error, {t("削除"), t("やめる")}, [remove](int answer) {
      if (answer == 0) remove();
    });
  if (!entry.save) return cue(false);
  ask(t("このセーブをロードしますか？"), {t("ロード"), t("削除"), t("やめる")}, [this, slot, remove](int answer) {
    if (answer == 1) return remove();
    if (answer != 0) return;
    pendingLoad_ = slot;
    page_ = Page::loading;
    draw();
  });
}

void PlayerMenu::ask(std::string text, std::vector<std::string> options, std::function<void(int)> then) {
  dialog_ = Dialog{std::move(text), std::move(options), 0, std::move(then)};
  if (dialog_->options.size() == 2) dialog_->cursor = 1;  // a yes-or-no starts on no
  draw();
}

void PlayerMenu::tell(std::string text) { ask(std::move(text), {}, nullptr); }

const std::string& PlayerMenu::dialogText() const {
  static const std::string none;
  return dialog_ ? dialog_->text : none;
}

void PlayerMenu::cue(bool decided) { host_.media().playCue(decided ? "se\\Decision.wav" : "se\\select.wav"); }

void PlayerMenu::applyVolumes() { host_.media().setVolumes(prefs_.musicVolume, prefs_.effectsVolume); }

void PlayerMenu::readWords() {
  words_ = view::loadWords(host_.folder, host_.language);
  lettering_.setProportional(words_ != nullptr);
}

std::string PlayerMenu::t(std::string_view japanese) const {
  return view::translate(words_.get(), kMenuPlace, japanese);
}

std::string PlayerMenu::answers(view::SetupQuestion question) const {
  return view::setupAnswers(words_.get(), question);
}

std::string PlayerMenu::number(int n) const { return words_ ? std::to_string(n) : fullWidthNumber(n); }
std::string PlayerMenu::percent(int n) const { return words_ ? std::to_string(n) + "%" : fullWidthNumber(n) + "％"; }
std::string PlayerMenu::times(int n) const { return words_ ? std::to_string(n) + "×" : fullWidthNumber(n) + "倍"; }

void PlayerMenu::keepPreferences() {
  if (!savePreferences(places_.config, prefs_))
    std::fprintf(stderr, "dicepalace: %s: the preferences could not be written\n",
                 (places_.config / kPreferencesFile).c_str());
}

// Saving and loading.

bool PlayerMenu::storyInProgress() const { return session_.view().storyInProgress(); }

std::string PlayerMenu::caption() const {
  const view::GameView game = session_.view();
  const bool row = game.rowWait() != view::RowWait::none;
  if (row && !history_.entries().empty()) return clipCaption(Lettering::plain(history_.entries().back().text));
  switch (game.moment()) {
    case view::Moment::boxes: return t("宝箱の勝負");
    case view::Moment::rules: return t("ルール選択");
    case view::Moment::mainMenu: return t("メインメニュー");
    case view::Moment::characters: return t("キャラクター選択");
    case view::Moment::choices: return t("選択肢");
    case view::Moment::setup: return t("設定画面");
    case view::Moment::staffRoll: return t("スタッフロール");
    case view::Moment::other: break;
  }
  if (!history_.entries().empty()) return clipCaption(Lettering::plain(history_.entries().back().text));
  return t("タイトル");
}

void PlayerMenu::save(const std::string& slot) {
  SaveFile s;
  s.savedAt = clock();
  s.caption = caption();
  s.fingerprint = session_.fingerprint();
  s.tick = session_.tick();
  s.thumbnail = Surface("thumbnail", SaveFile::kThumbnailWidth, SaveFile::kThumbnailHeight);
  shrinkInto(s.thumbnail, {0, 0, SaveFile::kThumbnailWidth, SaveFile::kThumbnailHeight}, host_.window.captureGame());
  s.journal = session_.journalText();
  const std::string error = writeSave(places_.saves, slot, s);
  if (error.empty()) session_.note("menu: saved in slot " + slot);
  if (slot == "auto") {
    if (!error.empty()) std::fprintf(stderr, "dicepalace: the automatic save failed: %s\n", error.c_str());
    return;
  }
  const int keep = cursor_;
  go(page_);
  cursor_ = keep;
  tell(error.empty() ? t("セーブしました。") : t("セーブできませんでした。") + "#" + error);
}

void PlayerMenu::autosave() {
  if (storyInProgress()) save("auto");
}

std::string PlayerMenu::startLoading(platform::Journal journal, std::uint64_t fingerprint) {
  // The player's own choices of speed, font and language stay theirs over the saved game's.
  mine_ = session_.view().setup();
  myLanguage_ = host_.language;
  historyBefore_ = std::move(history_);
  history_.clear();
  if (const std::string why = session_.startLoad(std::move(journal), fingerprint); !why.empty()) {
    history_ = std::move(historyBefore_);
    return saveFileName(loadingSlot_) + ": " + why;
  }
  return "";
}

void PlayerMenu::finishLoading() {
  if (const std::string& why = session_.loadResult(); !why.empty()) {
    history_ = std::move(historyBefore_);
    return refuseLoad(saveFileName(loadingSlot_) + ": " + why);
  }
  const view::Setup loaded = session_.view().setup();
  if (loaded.speed != mine_.speed) session_.changeSetting(Setting::speed, mine_.speed);
  if (loaded.font != mine_.font) session_.changeSetting(Setting::font, mine_.font);
  // And the language: the loaded game goes on in it from its next row or screen.
  if (session_.view().language() != myLanguage_) {
    session_.changeSetting(Setting::language, view::languageNumber(myLanguage_));
    host_.language = myLanguage_;
  }
  historyBefore_.clear();
  gameKeys_.clear();
  gameClick_ = false;
  session_.note("menu: loaded slot " + loadingSlot_);
  close();
}

void PlayerMenu::refuseLoad(const std::string& why) {
  go(Page::load);
  tell(t("ロードできませんでした。") + "#" + why);
}

// The replay goes without a trace; the running game is as it was.
void PlayerMenu::cancelLoading() {
  const bool started = pendingLoad_.empty();
  pendingLoad_.clear();
  // A reading under way ends on its own; its result is dropped.
  if (reading_.valid()) abandoned_ = std::move(reading_);
  if (started && session_.loading()) {
    session_.cancelLoad();
    history_ = std::move(historyBefore_);
  }
  cue(false);
  go(Page::load);
}

// The automatic advance: a row that waits for a key moves on by itself after a while.
void PlayerMenu::advanceByItself() {
  if (releaseReturn_) {
    releaseReturn_ = false;
    session_.keyUp(VK_RETURN);
  }
  const Delay delay = kDelays[std::size_t(std::clamp(prefs_.autoAdvance, 0, 3))];
  if (prefs_.autoAdvance == 0 || session_.view().rowWait() != view::RowWait::key || history_.entries().empty() ||
      !gameKeys_.empty()) {
    waitedTicks_ = 0;
    return;
  }
  if (waitedRow_ != history_.added()) {
    waitedRow_ = history_.added();
    waitedTicks_ = 0;
  }
  ++waitedTicks_;
  const int length = Lettering::cells(history_.entries().back().text);
  if (waitedTicks_ * view::tickMs() < delay.baseMs + delay.perCharacterMs * length) return;
  waitedTicks_ = 0;
  session_.keyDown(VK_RETURN);
  releaseReturn_ = true;
}

// Where things lie.

std::vector<PlayerMenu::Item> PlayerMenu::items() const {
  std::vector<Item> out;
  if (dialog_) return dialogLayout().buttons;
  switch (page_) {
    case Page::main:
      for (std::size_t i = 0; i < kMainItems.size(); ++i)
        out.push_back({{250, 110 + int(i) * 52, 230, 44}, t(kMainItems[i])});
      break;
    case Page::settings:
      for (std::size_t i = 0; i < kSettingLabels.size(); ++i)
        out.push_back({{30, kSettingTop + int(i) * kSettingPitch, 670, kSettingPitch - 4}, t(kSettingLabels[i])});
      break;
    case Page::save:
    case Page::load:
      for (std::size_t i = 0; i < slots_.size(); ++i) out.push_back({{24, 70 + int(i) * 40, 470, 36}, slots_[i].slot});
      out.push_back({{24, 70 + int(slots_.size()) * 40, 470, 36}, t(kBack)});
      break;
    case Page::history:
    case Page::controls: out.push_back({{600, 20, 100, 36}, t(kBack)}); break;
    case Page::loading: out.push_back({kLoadingCancel, t("やめる")}); break;
    case Page::closed: break;
  }
  return out;
}

PlayerMenu::DialogLayout PlayerMenu::dialogLayout() const {
  DialogLayout out;
  if (!dialog_) return out;
  const int n = int(dialog_->options.size());
  const int width = kW - 2 * kDialogLeft;
  // Under the text: the buttons' row when there are answers, then the margin.
  const int below = (n > 0 ? kButtonGap + kButtonH : 0) + kDialogPad;
  // A line's pitch is more than its glyphs: the last line needs only its glyphs' height.
  const int room = kH - 2 * kDialogMargin - kDialogPad - below + (kDialogPitch - kDialogCell);
  out.lines = lettering_.wrap(dialog_->text, width - 2 * kDialogPad, kDialogCell,
                              std::size_t(std::max(1, room / kDialogPitch)));
  const int lines = int(out.lines.size());
  const int text = lines > 0 ? lines * kDialogPitch - (kDialogPitch - kDialogCell) : 0;
  const int h = std::max(kDialogLeast, kDialogPad + text + below);
  out.box = {kDialogLeft, std::max(kDialogMargin, std::min(kDialogMiddle - h / 2, kH - kDialogMargin - h)), width, h};
  for (int i = 0; i < lines; ++i)
    out.lineBoxes.push_back({out.box.x + kDialogPad, out.box.y + kDialogPad + i * kDialogPitch,
                             lettering_.width(out.lines[std::size_t(i)], kDialogCell), kDialogCell});
  const int top = out.box.y + out.box.h - kDialogPad - kButtonH;
  const int left = kW / 2 - n * kButtonPitch / 2 + (kButtonPitch - kButtonW) / 2;
  for (int i = 0; i < n; ++i)
    out.buttons.push_back({{left + i * kButtonPitch, top, kButtonW, kButtonH}, dialog_->options[std::size_t(i)]});
  return out;
}

int PlayerMenu::itemAt(int x, int y) const {
  const std::vector<Item> all = items();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].box.contains(x, y)) {
      if (page_ == Page::save && i == 0) return -1;  // the automatic slot
      return int(i);
    }
  return -1;
}

// The history's lines: each row's lines, each choice on one line, oldest first.
int PlayerMenu::historyLines() const {
  int n = 0;
  for (const HistoryEntry& e : history_.entries()) n += e.choice ? 1 : int(lettering_.lines(e.text).size());
  return n;
}

void PlayerMenu::scrollHistory(int lines) {
  if (page_ != Page::history) return;
  historyScroll_ = std::clamp(historyScroll_ + lines, 0, std::max(0, historyLines() - kHistoryLines));
}

// Drawing.

void PlayerMenu::draw() {
  if (!open()) return;
  lettering_.use(session_.view());
  platform::bitBlt(cover_, 0, 0, kW, kH, backdrop_, 0, 0, platform::Rop::SrcCopy);
  auto title = [&](std::string_view text) { lettering_.draw(cover_, 40, 20, t(text), kText, 32); };
  const std::vector<Item> all = [&] {
    auto keep = std::move(dialog_);
    dialog_.reset();
    std::vector<Item> pageItems = items();
    dialog_ = std::move(keep);
    return pageItems;
  }();
  auto bar = [&](const Box& b, bool on) {
    if (on) {
      shade(cover_, b, kBar, 200);
      frame(cover_, b, kEdge);
    }
  };
  switch (page_) {
    case Page::main:
      title("メニュー");
      shade(cover_, {230, 96, 270, 380}, kPanel, 215);
      for (std::size_t i = 0; i < all.size(); ++i) {
        bar(all[i].box, int(i) == cursor_);
        lettering_.draw(cover_, all[i].box.x + 20, all[i].box.y + 6, all[i].label, int(i) == cursor_ ? kChosen : kText,
                        32);
      }
      break;
    case Page::history: {
      title("履歴");
      lettering_.draw(cover_, all[0].box.x + 26, all[0].box.y + 6, t(kBack), kDim, 24);
      shade(cover_, {20, kHistoryTop - 8, kW - 40, kHistoryLines * kHistoryLine + 16}, kPanel, 215);
      std::vector<std::pair<std::string, bool>> lines;
      for (const HistoryEntry& e : history_.entries()) {
        if (e.choice) {
          lines.emplace_back("→" + e.text, true);
        } else {
          for (std::string& line : lettering_.lines(e.text)) lines.emplace_back(std::move(line), false);
        }
      }
      const int last = int(lines.size()) - historyScroll_;
      const int first = std::max(0, last - kHistoryLines);
      for (int i = first; i < last; ++i) {
        const int y = kHistoryTop + (kHistoryLines - (last - i)) * kHistoryLine;
        lettering_.draw(cover_, kHistoryLeft, y, lines[std::size_t(i)].first,
                        lines[std::size_t(i)].second ? kChoiceColour : kText, 24, kW - 30);
      }
      if (lines.empty()) lettering_.draw(cover_, kHistoryLeft, kHistoryTop, t("まだ何もありません。"), kDim, 24);
      break;
    }
    case Page::settings: {
      title("設定");
      const view::Setup setup = session_.view().setup();
      const platform::WindowMode mode = host_.windowMode();
      const std::vector<std::string> speeds = splitItems(answers(view::SetupQuestion::speed));
      const std::vector<std::string> fonts = splitItems(answers(view::SetupQuestion::font));
      const int language = std::max(0, view::languageNumber(host_.language));
      const std::array<std::string, kSettingLabels.size()> values = {
          percent(prefs_.musicVolume),
          percent(prefs_.effectsVolume),
          t(kAutoAdvanceValues[std::size_t(std::clamp(prefs_.autoAdvance, 0, 3))]),
          speeds[std::size_t(std::clamp(setup.speed, 0, 2))],
          fonts[std::size_t(std::clamp(setup.font, 0, 2))],
          t(mode.fullscreen ? "入" : "切"),
          mode.scale > 0 ? times(mode.scale) : t("自由"),
          kLanguageNames[std::size_t(language)],
          "",
      };
      shade(cover_, {20, kSettingTop - 8, kW - 40, int(kSettingLabels.size()) * kSettingPitch + 12}, kPanel, 215);
      for (std::size_t i = 0; i < all.size(); ++i) {
        const bool on = int(i) == cursor_;
        bar(all[i].box, on);
        lettering_.draw(cover_, all[i].box.x + 14, all[i].box.y + 7, all[i].label, on ? kChosen : kText, 24);
        if (!values[i].empty()) {
          lettering_.draw(cover_, kLowerArrowX, all[i].box.y + 7, "←", on ? kChosen : kDim, 24);
          lettering_.draw(cover_, kValueX, all[i].box.y + 7, values[i], on ? kChosen : kText, 24, 670);
          lettering_.draw(cover_, 676, all[i].box.y + 7, "→", on ? kChosen : kDim, 24);
        }
      }
      shade(cover_, {20, 438, kW - 40, 56}, kPanel, 215);
      lettering_.draw(cover_, 40, 450, t(kSample), kText, 32);
      break;
    }
    case Page::save:
    case Page::load: {
      title(page_ == Page::save ? "セーブ" : "ロード");
      shade(cover_, {16, 62, 486, int(all.size()) * 40 + 12}, kPanel, 215);
      for (std::size_t i = 0; i < all.size(); ++i) {
        const bool on = int(i) == cursor_;
        const bool unusable = page_ == Page::save && i == 0;
        bar(all[i].box, on);
        const Pixel colour = unusable ? kDim : on ? kChosen : kText;
        if (i == slots_.size()) {
          lettering_.draw(cover_, all[i].box.x + 12, all[i].box.y + 6, t(kBack), colour, 24);
          continue;
        }
        const SlotEntry& e = slots_[i];
        lettering_.draw(cover_, all[i].box.x + 12, all[i].box.y + 6,
                        e.slot == "auto" ? t("自動") : number(std::stoi(e.slot)), colour, 24);
        const std::string what = e.save            ? dateOf(e.save->savedAt)
                                 : e.error.empty() ? t("（空き）")
                                                   : t("（読めません）");
        lettering_.draw(cover_, all[i].box.x + 80, all[i].box.y + 6, what, colour, 24, all[i].box.x + all[i].box.w);
      }
      if (cursor_ < int(slots_.size())) {
        const Box shot{524, 70, SaveFile::kThumbnailWidth, SaveFile::kThumbnailHeight};
        shade(cover_, {shot.x - 4, shot.y - 4, shot.w + 8, 420}, kPanel, 215);
        frame(cover_, {shot.x - 1, shot.y - 1, shot.w + 2, shot.h + 2}, kEdge);
        if (const auto& s = slots_[std::size_t(cursor_)].save) {
          platform::bitBlt(cover_, shot.x, shot.y, shot.w, shot.h, s->thumbnail, 0, 0, platform::Rop::SrcCopy);
          // The caption, seven cells to a line (or as many words as the picture's width holds).
          std::vector<std::string> parts;
          if (lettering_.proportional()) {
            parts = lettering_.captionLines(s->caption, shot.w, 24);
          } else {
            const std::vector<std::string> chars = platform::splitCodePoints(s->caption);
            for (std::size_t at = 0; at < chars.size(); at += 7) {
              std::string part;
              for (std::size_t c = at; c < std::min(chars.size(), at + 7); ++c) part += chars[c];
              parts.push_back(std::move(part));
            }
          }
          for (std::size_t line = 0; line < parts.size() && line < 9; ++line)
            lettering_.draw(cover_, shot.x, shot.y + shot.h + 10 + int(line) * 28, parts[line], kText, 24,
                            shot.x + shot.w + 4);
        }
      }
      break;
    }
    case Page::controls:
      title("操作説明");
      lettering_.draw(cover_, all[0].box.x + 26, all[0].box.y + 6, t(kBack), kDim, 24);
      shade(cover_, {20, 66, kW - 40, int(kControls.size()) * 44 + 16}, kPanel, 215);
      for (std::size_t i = 0; i < kControls.size(); ++i) {
        lettering_.draw(cover_, 40, 76 + int(i) * 44, t(kControls[i][0]), kChosen, 24);
        lettering_.draw(cover_, 220, 76 + int(i) * 44, t(kControls[i][1]), kText, 24, kW - 24);
      }
      break;
    case Page::loading: {
      shade(cover_, kLoadingPanel, kPanel, 200);
      lettering_.draw(cover_, kLoadingPanel.x + 50, kLoadingPanel.y + 16, t("ロード中…"), kText, 32);
      const Box bar{kLoadingPanel.x + 20, kLoadingPanel.y + 64, kLoadingPanel.w - 40, 16};
      frame(cover_, bar, kEdge);
      const int done = int(double(bar.w - 4) * session_.loadFraction());
      if (done > 0) shade(cover_, {bar.x + 2, bar.y + 2, done, bar.h - 4}, kChosen, 255);
      shade(cover_, kLoadingCancel, kBar, 220);
      frame(cover_, kLoadingCancel, kEdge);
      lettering_.draw(cover_, kLoadingCancel.x + 12, kLoadingCancel.y + 8, t("やめる"), kChosen, 24);
      break;
    }
    case Page::closed: break;
  }
  if (dialog_) drawDialog();
  cover_.touch();
}

void PlayerMenu::drawDialog() {
  const Dialog& d = *dialog_;
  const DialogLayout where = dialogLayout();
  const Box& box = where.box;
  shade(cover_, box, kPanel, 235);
  frame(cover_, box, kEdge);
  for (std::size_t i = 0; i < where.lines.size(); ++i)
    lettering_.draw(cover_, where.lineBoxes[i].x, where.lineBoxes[i].y, where.lines[i], kText, kDialogCell,
                    box.x + box.w - kDialogPad);
  const std::vector<Item>& options = where.buttons;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const bool on = int(i) == d.cursor;
    if (on) {
      shade(cover_, options[i].box, kBar, 220);
      frame(cover_, options[i].box, kEdge);
    }
    lettering_.draw(cover_, options[i].box.x + 12, options[i].box.y + 8, options[i].label, on ? kChosen : kText, 24);
  }
}

}  // namespace player_menu
