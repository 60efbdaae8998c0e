// The player's menu: the frame every page is drawn in, the keys, pointer and wheel routed to
// the page in front, how the menu pauses the game, and saving and loading.
#include "player_menu/menu.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "view/words.h"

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

// The question or message box: its left edge and inner margin, its lines (24-pixel cells,
// 30 apart), its least height and its middle, and how near the picture's edges it may grow.
constexpr int kDialogLeft = 60, kDialogPad = 20, kDialogCell = 24, kDialogPitch = 30;
constexpr int kDialogLeast = 210, kDialogMiddle = 285, kDialogMargin = 16;
// The answers' buttons, in a row under the text.
constexpr int kButtonW = 120, kButtonH = 40, kButtonPitch = 140, kButtonGap = 16;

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

}  // namespace

std::vector<MenuWord> menuWords() {
  std::vector<MenuWord> out;
  for (const MenuPage* page : menuPages()) {
    if (page->title) out.push_back({page->title, 500, 32});
    if (page->words) page->words(out);
  }
  auto add = [&out](std::initializer_list<std::string_view> words, int width, int cell) {
    for (std::string_view w : words) out.push_back({w, width, cell});
  };
  add({kBack}, 74, 24);
  add({"まだ何もありません。"}, kW - 80, 24);
  // Messages wrap in their box; the answers sit in 120-pixel buttons.
  add({"セーブしました。", "セーブできませんでした。", "ロードできませんでした。"}, kW - 160, 24);
  add({"はい", "いいえ", "やめる"}, 100, 24);
  // The mark in the corner and the notices there.
  add({"オート", "スキップ", "続きから"}, 200, 24);
  add({"クイックセーブはまだありません。"}, kW - 60, 24);
  for (const MenuWord& w : PlayerMenu::barWords()) out.push_back(w);
  add({"画面を保存しました。", "画面を保存できませんでした。", "写真の置き場所がありません。"}, kW - 60, 24);
  // The save's caption for a screen without a row, under its picture.
  add({"宝箱の勝負", "ルール選択", "メインメニュー", "キャラクター選択", "選択肢", "設定画面", "スタッフロール",
       "タイトル"},
      SaveFile::kThumbnailWidth, 24);
  return out;
}

PlayerMenu::PlayerMenu(platform::Platform& host, session::Session& session, Places places)
    : host_(host), session_(session), places_(std::move(places)), lettering_(session.view()), read_({}) {
  prefs_ = loadPreferences(places_.config);
  session_.momentTaken = [this](std::int64_t tick, std::uint64_t fingerprint) {
    moments_[momentRow_] = {tick, fingerprint};
    // As many as the history keeps.
    while (moments_.size() > History::kKept) moments_.erase(moments_.begin());
  };
  autoOn_ = prefs_.autoAdvance != 0;
  readWords();
  session_.prepareGame = [this](Game& game) {
    const view::GameView game_view(game);
    game_view.onRowShown([this](std::string_view row, std::string_view key) {
      history_.row(row);
      rowShown(key);
      momentRow_ = history_.added();
      session_.momentWanted = true;
    });
    game_view.onChoiceTaken([this](std::string_view item) { history_.choice(item); });
  };
}

PlayerMenu::~PlayerMenu() {
  session_.momentTaken = nullptr;
  host_.window.cover = nullptr;
  host_.window.marks.clear();
  session_.prepareGame = nullptr;
}

// The game's handlers while the menu is closed; the menu's while it is open.

void PlayerMenu::load() {
  // The rows read are the user's, beside the saves folder.
  if (!places_.saves.empty()) read_ = ReadRows(places_.saves.parent_path());
  session_.load();
}

void PlayerMenu::keyDown(int k) {
  if (!open()) {
    // The picture shown whole: any key brings the window back, and does nothing else.
    if (hidden_) {
      comfortKeys_.insert(k);
      return show();
    }
    if (comfortKey(k)) {
      comfortKeys_.insert(k);
      return;
    }
    // Any other key stops skipping, and does nothing else.
    if (skipRuns()) {
      comfortKeys_.insert(k);
      setSkip(false);
      return holdSkip(false);
    }
    // Page Up while a row waits opens the history, as the wheel does.
    if (k == VK_PRIOR && session_.view().rowWait() != view::RowWait::none) {
      byShortcut_ = true;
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
    case VK_PRIOR: scroll(kLinesShown - 1); return true;
    case VK_NEXT: scroll(-(kLinesShown - 1)); return true;
    default: return false;
  }
}

void PlayerMenu::keyRepeat(int k) {
  if (!open()) {
    if (!hidden_ && !comfortKeys_.contains(k)) session_.keyRepeat(k);
    return;
  }
  // A held key moves, never decides.
  if (!dialog_ && move(k)) draw();
}

void PlayerMenu::keyUp(int k) {
  // A key the game saw pressed is let go in the game too, menu or not; a key of the player's
  // layer is not the game's.
  if (comfortKeys_.erase(k) && !gameKeys_.contains(k)) return;
  if (gameKeys_.erase(k) || !open()) session_.keyUp(k);
}

void PlayerMenu::pointerMove(int x, int y) {
  if (hidden_) return;
  if (!open()) {
    pointerOverBar(x, y);
    session_.pointerMove(x, y);
    return;
  }
  if (dialog_) return;
  const int item = itemAt(x, y);
  if (item >= 0 && item != cursor_ && front().hasCursor) {
    cursor_ = item;
    draw();
  }
}

void PlayerMenu::pointerDown(int x, int y) {
  if (hidden_ && !open()) {
    comfortClick_ = true;
    return show();
  }
  if (!open() && skipRuns() && !(barShown_ && y >= kH - kBarHeight)) {
    comfortClick_ = true;
    setSkip(false);
    return holdSkip(false);
  }
  if (!open() && clickOnBar(x, y)) {
    comfortClick_ = true;
    return;
  }
  if (!open() && continueShown_ &&
      Box{continue_.left, continue_.top, continue_.width(), continue_.height()}.contains(x, y)) {
    comfortClick_ = true;
    continueGame();
    return;
  }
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
  if (item < 0) {
    // A line that may be chosen: chosen, and decided.
    if (const int entry = lineAt(x, y); entry >= 0) {
      chosenLine_ = entry;
      decide();
      if (open()) draw();
    }
    return;
  }
  chosenLine_ = -1;
  if (const MenuPage& p = front(); p.click) {
    p.click(*this, item, x);
  } else {
    cursor_ = item;
    decide();
  }
  if (open()) draw();
}

void PlayerMenu::pointerUp(int x, int y) {
  if (std::exchange(comfortClick_, false)) return;
  if (gameClick_ || !open()) {
    gameClick_ = false;
    session_.pointerUp(x, y);
  }
}

void PlayerMenu::wheel(int notches) {
  if (hidden_ && !open()) return show();
  if (!open()) {
    if (notches > 0 && session_.view().rowWait() != view::RowWait::none) {
      byShortcut_ = true;
      openAt(Page::history);
      return;
    }
    session_.wheel(notches);
    return;
  }
  if (dialog_) return;
  if (front().lines) {
    // Down past the newest line closes the page.
    if (notches < 0 && scroll_ == 0) {
      back();
    } else {
      scroll(3 * notches);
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
  read_.flush();
  if (open()) host_.window.cover = nullptr;
  session_.unload();
}

void PlayerMenu::timer(platform::TimerId id) {
  // The window makes its media once its first picture is up, before its first tick: the
  // player's volumes are set then, not at start-up, which would make it earlier.
  if (!volumesSet_) {
    volumesSet_ = true;
    applyVolumes();
    drawMark();
  }
  if (id == platform::TimerId::total && !open()) watchMainMenu();
  if (id == platform::TimerId::total) fadeMark();
  // While the picture shows whole the game waits; its music goes on (and round).
  if (hidden_ && !open()) {
    if (id == platform::TimerId::midiw) session_.timer(id);
    return;
  }
  if (!open()) {
    session_.timer(id);
    if (id == platform::TimerId::total) {
      watchSkip();
      advanceByItself();
    }
    return;
  }
  // Paused: the game hears no tick.
}

bool PlayerMenu::busy() const { return page_ == Page::loading || skipRuns(); }

// A load replays its save in slices, the page showing how far it is; it begins on the first
// slice, so that the page is up before the save is read.
void PlayerMenu::work(const std::function<bool()>& more) {
  // Skipping: as many ticks as the slice holds, stopping when a row comes up so that it is
  // drawn at least once.
  if (page_ != Page::loading) {
    while (skipRuns())
      if (skipTick() || !more()) return;
    return;
  }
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
  if (hidden_ && !open()) return show();
  if (page_ == Page::loading) {
    cancelLoading();
  } else if (open()) {
    close();
  } else {
    byShortcut_ = false;
    openAt(Page::main);
  }
}

// Opening and closing, and going from page to page.

void PlayerMenu::openAt(Page page) {
  session_.note(page == Page::history ? "menu: the history" : "menu: opened");
  host_.media().pause(true);
  host_.window.captureGameInto(backdrop_);
  darken(backdrop_, 25);
  host_.window.cover = &cover_;
  host_.window.marks.clear();
  markShown_ = continueShown_ = barShown_ = false;
  // The pointer is the page's now: the bar comes back when it next rests in the strip.
  pointerLow_ = false;
  barHover_ = -1;
  kept_ = {};
  go(page);
}

void PlayerMenu::close() {
  session_.note("menu: closed");
  page_ = Page::closed;
  byShortcut_ = false;
  dialog_.reset();
  host_.window.cover = nullptr;
  host_.media().pause(false);
  watchMainMenu(true);
}

void PlayerMenu::go(Page page) {
  if (open() && front().remembersCursor) kept_[std::size_t(page_)] = cursor_;
  page_ = page;
  dialog_.reset();
  scroll_ = 0;
  chosenLine_ = -1;
  const MenuPage& p = front();
  cursor_ = p.remembersCursor ? kept_[std::size_t(page)] : p.firstItem;
  if (p.opened) p.opened(*this);
  draw();
}

void PlayerMenu::back() {
  if (page_ == Page::main || byShortcut_) {
    close();
    return;
  }
  go(Page::main);
}

// Moving and deciding.

void PlayerMenu::up() {
  const MenuPage& p = front();
  if (p.lines) return chooseLine(-1);
  if (cursor_ > p.firstItem) {
    --cursor_;
    cue(false);
  }
}

void PlayerMenu::down() {
  if (front().lines) {
    if (chosenLine_ >= 0) return chooseLine(1);
    if (scroll_ == 0 && byShortcut_) return back();
    return scroll(-1);
  }
  const int n = int(pageItems().size());
  if (cursor_ < n - 1) {
    ++cursor_;
    cue(false);
  }
}

void PlayerMenu::change(int by) {
  if (const MenuPage& p = front(); p.change) p.change(*this, cursor_, by);
}

void PlayerMenu::decide() {
  if (const MenuPage& p = front(); p.decide)
    p.decide(*this, cursor_);
  else
    back();
}

void PlayerMenu::quit() {
  autosave();
  session_.finish();
  host_.quit(0);
}

void PlayerMenu::loadSlot(const std::string& slot) {
  pendingLoad_ = slot;
  page_ = Page::loading;
  draw();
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

std::string PlayerMenu::written(int n) const { return words_ ? std::to_string(n) : fullWidthNumber(n); }
std::string PlayerMenu::percent(int n) const { return words_ ? std::to_string(n) + "%" : fullWidthNumber(n) + "％"; }
std::string PlayerMenu::times(int n) const { return words_ ? std::to_string(n) + "×" : fullWidthNumber(n) + "倍"; }

void PlayerMenu::keepPreferences() {
  if (!savePreferences(places_.config, prefs_))
    std::fprintf(stderr, "dicepalace: %s: the preferences could not be written\n",
                 (places_.config / kPreferencesFile).c_str());
}

// Saving and loading.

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
  // The quick save is told in the corner, the game running on.
  if (slot == "quick") {
    if (!error.empty()) std::fprintf(stderr, "dicepalace: the quick save failed: %s\n", error.c_str());
    cue(error.empty());
    return say(error.empty() ? t("セーブしました。") : t("セーブできませんでした。"));
  }
  const int keep = cursor_;
  go(page_);
  cursor_ = keep;
  tell(error.empty() ? t("セーブしました。") : t("セーブできませんでした。") + "#" + error);
}

void PlayerMenu::autosave() {
  if (session_.view().storyInProgress()) save("auto");
}

std::string PlayerMenu::startLoading(platform::Journal journal, std::optional<std::uint64_t> fingerprint) {
  // The player's own choices of speed, font and language stay theirs over the saved game's.
  mine_ = session_.view().setup();
  inStaffRoll_ = false;
  myLanguage_ = host_.language;
  historyBefore_ = std::move(history_);
  history_.clear();
  if (const std::string why = session_.startLoad(std::move(journal), fingerprint); !why.empty()) {
    history_ = std::move(historyBefore_);
    return loadingName() + why;
  }
  return "";
}

// What a refusal of the load under way names: the save's file, or nothing for the title.
std::string PlayerMenu::loadingName() const {
  const std::string name = saveFileName(loadingSlot_);
  return name.empty() ? "" : name + ": ";
}

// Back to the title: the automatic save kept as on quitting, then a fresh start loaded in the
// running game's place (the player's files and rows read as they are).
void PlayerMenu::toTitle() {
  autosave();
  session_.note("menu: back to the title");
  loadingSlot_ = "title";
  if (const std::string why = startLoading(session_.freshStart(), std::nullopt); !why.empty())
    return tell(t("ロードできませんでした。") + "#" + why);
  page_ = Page::loading;
  draw();
}

void PlayerMenu::finishLoading() {
  if (const std::string& why = session_.loadResult(); !why.empty()) {
    history_ = std::move(historyBefore_);
    std::erase_if(moments_, [this](const auto& m) { return m.first > history_.added(); });
    return refuseLoad(loadingName() + why);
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
  session_.note(loadingSlot_ == "title"  ? "menu: at the title"
                : loadingSlot_ == "back" ? "menu: gone back"
                                         : "menu: loaded slot " + loadingSlot_);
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
    std::erase_if(moments_, [this](const auto& m) { return m.first > history_.added(); });
  }
  cue(false);
  go(Page::load);
}

// The automatic advance: a row that waits for a key moves on by itself after a while.
void PlayerMenu::advanceByItself() {
  if (skipping()) return;
  if (releaseReturn_) {
    releaseReturn_ = false;
    session_.keyUp(VK_RETURN);
  }
  // On by A while the setting is off: the shortest delay.
  const Delay delay = kDelays[std::size_t(std::clamp(prefs_.autoAdvance == 0 ? 1 : prefs_.autoAdvance, 1, 3))];
  if (!autoOn_ || session_.view().rowWait() != view::RowWait::key || history_.entries().empty() || !gameKeys_.empty()) {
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

std::vector<Item> PlayerMenu::pageItems() const {
  if (!open()) return {};
  return front().items(*this);
}

std::vector<Item> PlayerMenu::items() const { return dialog_ ? dialogLayout().buttons : pageItems(); }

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
    if (all[i].box.contains(x, y)) return !dialog_ && int(i) < front().firstItem ? -1 : int(i);
  return -1;
}

int PlayerMenu::lineAt(int x, int y) const {
  const MenuPage& p = front();
  if (!p.lines || x < kLinesLeft - 10 || x >= kW - 30 || y < kLinesTop - 3) return -1;
  const std::vector<ScrollLine> lines = p.lines(*this);
  const int row = (y - kLinesTop + 3) / kLinePitch;  // of the view's kLinesShown
  if (row >= kLinesShown) return -1;
  const int last = int(lines.size()) - scroll_;
  const int i = last - (kLinesShown - row);
  return i >= 0 && i < last ? lines[std::size_t(i)].entry : -1;
}

const PlayerMenu::Moment* PlayerMenu::momentOf(std::size_t entry) const {
  const std::size_t size = history_.entries().size();
  if (entry >= size) return nullptr;
  const auto found = moments_.find(history_.added() - size + entry + 1);
  return found == moments_.end() ? nullptr : &found->second;
}

// Going back is a load of the session's own journal cut at the row's moment, checked by the
// state's fingerprint then like any load.
void PlayerMenu::goBack(std::size_t entry) {
  const Moment* moment = momentOf(entry);
  if (!moment) return;
  const Moment at = *moment;
  session_.note("menu: back to tick " + std::to_string(at.tick));
  loadingSlot_ = "back";
  if (const std::string why = startLoading(session_.journalAt(at.tick), at.fingerprint); !why.empty())
    return tell(t("ロードできませんでした。") + "#" + why);
  page_ = Page::loading;
  draw();
}

int PlayerMenu::lineCount() const {
  const MenuPage& p = front();
  return p.lines ? int(p.lines(*this).size()) : 0;
}

void PlayerMenu::scroll(int lines) {
  if (!front().lines) return;
  scroll_ = std::clamp(scroll_ + lines, 0, std::max(0, lineCount() - kLinesShown));
}

// The entries that may be chosen, oldest first: up from none chooses the newest; down past the
// newest chooses none again.
void PlayerMenu::chooseLine(int by) {
  const std::vector<ScrollLine> lines = front().lines(*this);
  std::vector<int> entries;
  for (const ScrollLine& l : lines)
    if (l.entry >= 0 && (entries.empty() || entries.back() != l.entry)) entries.push_back(l.entry);
  if (entries.empty()) return scroll(-by);
  auto at = std::find(entries.begin(), entries.end(), chosenLine_);
  if (at == entries.end()) {
    if (by > 0) return scroll(-1);
    chosenLine_ = entries.back();
  } else if (by < 0) {
    if (at == entries.begin()) return;
    chosenLine_ = *(at - 1);
  } else {
    chosenLine_ = at + 1 == entries.end() ? -1 : *(at + 1);
  }
  cue(false);
  showChosenLine();
}

// Scrolls so that the chosen entry's lines are in view.
void PlayerMenu::showChosenLine() {
  if (chosenLine_ < 0) return;
  const std::vector<ScrollLine> lines = front().lines(*this);
  int first = -1, last = -1;
  for (int i = 0; i < int(lines.size()); ++i)
    if (lines[std::size_t(i)].entry == chosenLine_) {
      if (first < 0) first = i;
      last = i;
    }
  if (first < 0) return;
  const int n = int(lines.size());
  // The view shows lines [n - scroll - kLinesShown, n - scroll).
  if (last >= n - scroll_) scroll_ = n - 1 - last;
  if (first < n - scroll_ - kLinesShown) scroll_ = n - kLinesShown - first;
  scroll_ = std::clamp(scroll_, 0, std::max(0, n - kLinesShown));
}

// Drawing: the darkened game, then the page in front (its title, panel, items and lines, then
// the rest of it), then a question over it.

void PlayerMenu::draw() {
  if (!open()) return;
  lettering_.use(session_.view());
  platform::bitBlt(cover_, 0, 0, kW, kH, backdrop_, 0, 0, platform::Rop::SrcCopy);
  const MenuPage& p = front();
  if (p.title) lettering_.draw(cover_, 40, 20, t(p.title), kText, 32);
  const std::vector<Item> all = pageItems();
  if (p.panel.w > 0)
    shade(cover_, {p.panel.x, p.panel.y, p.panel.w, p.panel.h + p.panelPerItem * int(all.size())}, kPanel,
          p.panelAlpha);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const bool on = p.hasCursor && int(i) == cursor_;
    if (on) {
      shade(cover_, all[i].box, kBar, kBarAlpha);
      frame(cover_, all[i].box, kEdge);
    }
    if (p.drawItem) {
      p.drawItem(*this, i, all[i], on);
      continue;
    }
    const Pixel colour = p.labelColour ? p.labelColour(*this, i, on) : on ? kChosen : kText;
    lettering_.draw(cover_, all[i].box.x + p.labelX, all[i].box.y + p.labelY, all[i].label, colour, p.labelCell);
  }
  if (p.lines) drawLines(p);
  if (p.drawBody) p.drawBody(*this);
  if (dialog_) drawDialog();
  cover_.touch();
}

// A page's lines, the newest at the bottom of the view unless scrolled back.
void PlayerMenu::drawLines(const MenuPage& p) {
  const std::vector<ScrollLine> lines = p.lines(*this);
  if (lines.empty()) lettering_.draw(cover_, kLinesLeft, kLinesTop, t("まだ何もありません。"), kDim, 24);
  const int last = int(lines.size()) - scroll_;
  const int first = std::max(0, last - kLinesShown);
  for (int i = first; i < last; ++i) {
    const ScrollLine& line = lines[std::size_t(i)];
    const int y = kLinesTop + (kLinesShown - (last - i)) * kLinePitch;
    if (line.entry >= 0 && line.entry == chosenLine_) {
      const Box bar{kLinesLeft - 10, y - 3, kW - 30 - kLinesLeft + 10, kLinePitch};
      shade(cover_, bar, kBar, kBarAlpha);
    }
    lettering_.draw(cover_, kLinesLeft, y, line.text, line.colour, 24, kW - 30);
  }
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
