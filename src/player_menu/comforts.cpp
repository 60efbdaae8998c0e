// The comforts around the running game: the picture shown whole, the automatic advance turned
// on and off, screenshots, and the mark in the picture's corner that says what is on.
#include <algorithm>
#include <cstdio>

#include "platform/pictures/screenshot.h"
#include "player_menu/menu.h"

using platform::VK_F12;
using platform::VK_SNAPSHOT;

namespace player_menu {

namespace {

// The mark: its corner, its cell, and how long a notice stays (in ticks of the game's 50 ms
// timer), the last of them fading.
constexpr int kMarkRight = 8, kMarkTop = 8, kMarkCell = 24, kMarkPad = 6, kMarkPitch = 28;
constexpr int kNoticeTicks = 50, kFadeTicks = 10;

// A triangle pointing right, `size` pixels tall, with its left edge at x: the mark's arrows
// (a drawn triangle: no face the game is sure to have holds one).
void arrow(Surface& s, int x, int y, int size, Pixel colour) {
  for (int row = 0; row < size; ++row) {
    const int half = size / 2, reach = (half - std::abs(row - half)) * 3 / 4;
    if (y + row < 0 || y + row >= s.height()) continue;
    for (int c = std::max(0, -x); c <= reach && x + c < s.width(); ++c) s.row(y + row)[x + c] = colour;
  }
}

}  // namespace

bool PlayerMenu::comfortKey(int k) {
  switch (k) {
    case 'H': hide(); return true;
    case 'A': toggleAuto(); return true;
    case 'C': continueGame(); return true;
    case platform::VK_TAB: setSkip(!skipOn_); return true;
    case platform::VK_F5: quickSave(); return true;
    case platform::VK_F9: quickLoad(); return true;
    case VK_F12:
    case VK_SNAPSHOT: screenshot(); return true;
    default: return false;
  }
}

void PlayerMenu::extra(Extra which, bool down) {
  // Skipping is held for as long as Ctrl or the right shoulder is, menu or not.
  if (which == Extra::ctrl || which == Extra::padRightShoulder) return holdSkip(down);
  if (open() || !down) return;
  if (hidden_) return show();
  switch (which) {
    case Extra::middleButton:
    case Extra::padY: hide(); break;
    case Extra::padX: continueGame(); break;
    case Extra::padLeftShoulder: setSkip(!skipOn_); break;
    case Extra::padLeftTrigger: quickLoad(); break;
    case Extra::padRightTrigger: quickSave(); break;
    case Extra::padLeftStick: toggleAuto(); break;
    case Extra::padRightStick: screenshot(); break;
    case Extra::ctrl:
    case Extra::padRightShoulder: break;
  }
}

// The game's layer alone, the message window and every overlay left out; the game waits.
void PlayerMenu::hide() {
  session_.note("menu: the picture shown whole");
  bitBlt(whole_, 0, 0, kW, kH, host_.window.layer, 0, 0, platform::Rop::SrcCopy);
  whole_.touch();
  host_.window.cover = &whole_;
  hidden_ = true;
  drawMark();
}

void PlayerMenu::show() {
  session_.note("menu: the window shown again");
  hidden_ = false;
  host_.window.cover = nullptr;
  drawMark();
}

void PlayerMenu::toggleAuto() {
  setAutoAdvance(!autoOn_);
  session_.note(autoOn_ ? "menu: auto on" : "menu: auto off");
  cue(false);
}

void PlayerMenu::setAutoAdvance(bool on) {
  autoOn_ = on;
  waitedTicks_ = 0;
  drawMark();
}

// The game's picture at the window's whole multiple (the largest that fits the desktop while
// the window is at none), in the desktop's pictures folder; a notice names the file.
void PlayerMenu::screenshot() {
  const platform::WindowMode mode = host_.windowMode();
  const int scale = mode.scale > 0 ? mode.scale : std::max(1, mode.largestScale);
  const std::filesystem::path folder = places_.pictures ? places_.pictures() : std::filesystem::path();
  platform::ScreenshotResult saved;
  if (folder.empty())
    saved.error = t("写真の置き場所がありません。");
  else
    saved = platform::saveScreenshot(host_.window.captureGame(), scale, folder, clock());
  cue(saved.error.empty());
  if (!saved.error.empty()) {
    std::fprintf(stderr, "dicepalace: the screenshot was not saved: %s\n", saved.error.c_str());
    return say(t("画面を保存できませんでした。"));
  }
  session_.note("menu: a screenshot");
  say(t("画面を保存しました。") + "#" + saved.file.filename().string());
}

void PlayerMenu::say(std::string text) {
  notice_ = std::move(text);
  noticeTicks_ = notice_.empty() ? 0 : kNoticeTicks;
  drawMark();
}

// A badge of the player's layer over the game's picture `under`: a dark panel with its lines
// (and an arrow after them), mixed over the picture by `alpha` of 255.
void PlayerMenu::drawBadge(Surface& badge, const Surface& under, const std::string& text, int arrows, int right,
                           int bottomOrTop, bool atBottom, int alpha) {
  lettering_.use(session_.view());
  const int arrowWidth = kMarkCell * 3 / 4 - 2, arrowRoom = arrows * arrowWidth + (arrows > 0 ? 4 : 0);
  const std::vector<std::string> lines =
      lettering_.wrap(text, kW - 2 * (kMarkRight + kMarkPad) - arrowRoom, kMarkCell, 3);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, lettering_.width(line, kMarkCell));
  const int w = widest + arrowRoom + 2 * kMarkPad;
  const int h = int(lines.size()) * kMarkPitch - (kMarkPitch - kMarkCell) + 2 * kMarkPad;
  badge.resize(w, h);
  badge.left = right - w;
  badge.top = atBottom ? bottomOrTop - h : bottomOrTop;
  bitBlt(badge, 0, 0, w, h, under, badge.left, badge.top, platform::Rop::SrcCopy);
  Surface ink("badge ink", w, h);
  bitBlt(ink, 0, 0, w, h, under, badge.left, badge.top, platform::Rop::SrcCopy);
  shade(ink, {0, 0, w, h}, kPanel, kPanelAlpha);
  frame(ink, {0, 0, w, h}, kEdge);
  for (std::size_t i = 0; i < lines.size(); ++i)
    lettering_.draw(ink, kMarkPad, kMarkPad + int(i) * kMarkPitch, lines[i], kChosen, kMarkCell, w);
  for (int i = 0; i < arrows; ++i)
    arrow(ink, w - kMarkPad - arrowRoom + 4 + i * arrowWidth, kMarkPad + 2, kMarkCell - 4, kChosen);
  for (int y = 0; y < h; ++y) {
    Pixel* out = badge.row(y);
    const Pixel* over = ink.row(y);
    for (int x = 0; x < w; ++x) {
      auto mix = [&](int shift) {
        return (int(out[x] >> shift & 255) * (255 - alpha) + int(over[x] >> shift & 255) * alpha) / 255;
      };
      out[x] = platform::rgb(mix(16), mix(8), mix(0));
    }
  }
  badge.touch();
}

// The mark in the top right corner (the notice while it lasts, else "Auto" while the automatic
// advance is on), the Continue button in the bottom right one above the quick bar's strip, and
// the quick bar, over the running game only:
// not over the menu's pages, nor over the picture shown whole.
void PlayerMenu::drawMark() {
  const bool running = !open() && !hidden_;
  const std::string text = !notice_.empty() ? notice_ : skipping() ? t("スキップ") : autoOn_ ? t("オート") : "";
  markShown_ = running && !text.empty();
  barShown_ = running && (pointerLow_ || prefs_.quickBar != 0);
  continueShown_ = running && atMainMenu_ && !newestSave_.empty();
  // The game's picture, taken once for all the marks drawn over it.
  const Surface under = markShown_ || barShown_ || continueShown_ ? host_.window.captureGame() : Surface();
  if (markShown_) {
    const int alpha = notice_.empty() || noticeTicks_ >= kFadeTicks ? 255 : 255 * noticeTicks_ / kFadeTicks;
    const int arrows = !notice_.empty() ? 0 : skipping() ? 2 : 1;
    drawBadge(mark_, under, text, arrows, kW - kMarkRight, kMarkTop, false, alpha);
  }
  if (barShown_) drawBar(under);
  if (continueShown_)
    drawBadge(continue_, under, t("続きから"), 1, kW - kMarkRight, kH - kMarkTop - kBarHeight, true, 255);
  markUnder_ = host_.window.gameGeneration();
  host_.window.marks.clear();
  if (markShown_) host_.window.marks.push_back(&mark_);
  if (continueShown_) host_.window.marks.push_back(&continue_);
  if (barShown_) host_.window.marks.push_back(&bar_);
}

// A tick of the notice's time: it fades, then the mark goes back to what is on. The marks are
// drawn again over a picture that changed under them.
void PlayerMenu::fadeMark() {
  if (noticeTicks_ > 0) {
    if (--noticeTicks_ == 0) notice_.clear();
    if (noticeTicks_ < kFadeTicks) return drawMark();
  }
  if (!host_.window.marks.empty() && host_.window.gameGeneration() != markUnder_) drawMark();
}

// The newest save of any slot, looked for as the game's main menu comes up (and after the
// player's menu closes there): the Continue button shows while there is one.
void PlayerMenu::watchMainMenu(bool again) {
  const bool atMenu = !open() && session_.view().moment() == view::Moment::mainMenu;
  if (atMenu == atMainMenu_ && !again) return;
  atMainMenu_ = atMenu;
  newestSave_.clear();
  if (atMenu) {
    std::int64_t newest = -1;
    for (const SlotEntry& e : listSaves(places_.saves))
      if (e.save && e.save->savedAt > newest) {
        newest = e.save->savedAt;
        newestSave_ = e.slot;
      }
  }
  drawMark();
}

void PlayerMenu::readSlots() {
  slots_ = listSaves(places_.saves);
  std::erase_if(slots_, [this](const SlotEntry& e) {
    return e.slot == "quick" && (page_ != Page::load || (!e.save && e.error.empty()));
  });
}

void PlayerMenu::quickSave() { save("quick"); }

// The quick save loads at once, or after a question in the middle of the story (on the load
// page, which leaving goes back to the game).
void PlayerMenu::quickLoad() {
  const SlotEntry quick = readSlot(places_.saves, "quick");
  if (!quick.save) {
    cue(false);
    return say(quick.error.empty() ? t("クイックセーブはまだありません。") : t("このセーブは読めません。"));
  }
  session_.note("menu: quick load");
  byShortcut_ = true;
  openAt(Page::load);
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].slot == "quick") cursor_ = int(i);
  if (session_.view().storyInProgress()) return front().decide(*this, cursor_);
  loadSlot("quick");
}

// Continue: the load page, on the newest save and asking to load it; leaving it goes back to
// the game's main menu.
bool PlayerMenu::continueGame() {
  if (!continueShown_) return false;
  session_.note("menu: continue");
  byShortcut_ = true;
  openAt(Page::load);
  front().decide(*this, cursor_);
  return true;
}

}  // namespace player_menu
