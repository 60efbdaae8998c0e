// Playing the story again through the player's menu on the headless host: the opening skipped
// from its first row to the challenge's choice, set against reading it a key a row at a
// recorded player's pace; going back to a row of the history after half an hour of play; the
// quick save of an hour's play loaded again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "platform/audio/media_recording.h"
#include "platform/host/headless_host.h"
#include "player_menu/menu.h"
#include "player_menu/read_rows.h"
#include "scenario/scenario.h"
#include "session/replay.h"
#include "session/session.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::VK_RETURN;
using player_menu::PlayerMenu;
using Page = PlayerMenu::Page;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The recorded game the reading pace is taken from: the opening and the challenge, read in the
// window.
const fs::path kPaceJournal = fs::path(JOURNALS_DIR) / "story-en-opening-again.journal";

// A game with the player's menu around it in a scratch folder of the game's data: the setup
// answered (the normal speed, the first font), the story not seen yet; the rows read of an
// earlier play when given.
struct MenuGame {
  ScratchFolder folder{GAME_DIR};
  // The session takes the setting files into its journal as it is made: they come first.
  const std::string readRows;
  bool filesWritten = [this] {
    write("Speed", " \"\r\n  \r\n  \r\n");
    write("fontcfg.txt", "title\r\nkinds\r\n0\r\nx\r\n0\r\ny\r\n0\r\n\r\n\r\nend\r\n");
    if (!readRows.empty()) write(kReadRowsFile, readRows);
    return true;
  }();
  platform::HeadlessHost host{folder.path(),
                              std::make_unique<session::SessionMedia>(std::make_unique<platform::RecordingMedia>())};
  session::Session session{host, static_cast<session::SessionMedia&>(host.media()), 20261215};
  PlayerMenu menu{host, session, {folder.path() / "config", folder.path() / "saves", [] { return fs::path(); }}};

  explicit MenuGame(std::string rowsRead = {}) : readRows(std::move(rowsRead)) {
    menu.clock = [] { return std::int64_t(1765760000); };
    host.start(menu);
  }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(folder.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  const GameState& g() const { return session.game().state; }
  bool rowWaits() const { return waitingOnRow(g()) != RowWait::none; }
  bool atChoice() const { return g().gameMode == kModeSelecting && g().selectScreen == kScreenChoices; }
  // A key of the game's, held for a tick; a key of the menu's, pressed and let go.
  void hold(int k) {
    host.press(k);
    host.ticks(1);
    host.release(k);
  }
  void key(int k) {
    host.press(k);
    host.release(k);
  }
  // Return now and then until `done`.
  template <typename Done>
  void until(Done done, int every, int limit, const char* what) {
    for (int i = 0; i < limit && !done(); ++i) {
      if (i % every == every - 1) hold(VK_RETURN);
      host.ticks(1);
    }
    if (!done()) throw std::runtime_error(std::string("never came: ") + what);
  }
  void toRow() {
    if (rowWaits()) hold(VK_RETURN);
    until([this] { return rowWaits(); }, 8, 4000, "a row");
  }
  void toChoice() {
    until([this] { return atChoice(); }, 6, 20000, "the challenge's choice");
  }
  // Played on as the replay benchmark's long story is, Return every 30 ticks, until `ticks`
  // have passed and a row waits.
  void playFor(std::int64_t ticks) {
    until([this, ticks] { return session.tick() >= ticks; }, 30, int(ticks) + 100, "the end of the play");
    toRow();
  }
  // A load under way brought to its end; its wall time.
  double loaded(Clock::time_point start) {
    for (int i = 0; i < 100 && menu.page() == Page::loading; ++i) host.ticks(1);
    const double seconds = secondsSince(start);
    if (menu.page() != Page::closed) throw std::runtime_error("the load did not end: " + menu.dialogText());
    return seconds;
  }
  // From now on the moments the session takes for the rows as they come up are counted into
  // `count`: each is a copy of the picture and a hash of it.
  void countMoments(int& count) {
    session.momentTaken = [&count, taken = session.momentTaken](std::int64_t tick, std::uint64_t fingerprint) {
      ++count;
      taken(tick, fingerprint);
    };
  }
  // What one such fingerprint costs, in milliseconds.
  double fingerprintMs() const {
    const auto start = Clock::now();
    std::uint64_t sum = 0;
    for (int i = 0; i < 20; ++i) sum += session.fingerprint();
    benchmark::DoNotOptimize(sum);
    return secondsSince(start) / 20 * 1000;
  }
};

// The recorded player's pace: the mean ticks between two presses of Return on waiting rows.
double recordedPace() {
  const platform::Journal journal = readJournalFile(kPaceJournal);
  ScratchFolder folder(GAME_DIR);
  HeadlessReplay replay(journal, folder.path());
  std::vector<bool> rowWaited{false};
  replay.run([&] { rowWaited.push_back(waitingOnRow(replay.game.state) != RowWait::none); });
  std::vector<std::int64_t> presses;
  for (const platform::JournalEvent& e : journal.events)
    if (e.kind == platform::JournalEvent::KeyDown && e.a == VK_RETURN && std::size_t(e.tick) < rowWaited.size() &&
        rowWaited[std::size_t(e.tick)])
      presses.push_back(e.tick);
  if (presses.size() < 2) throw std::runtime_error("no rows read in " + kPaceJournal.string());
  return double(presses.back() - presses.front()) / double(presses.size() - 1);
}

// What skipping is set against: from the first row to the choice, Return on each row once
// `pace` ticks have passed since the last (or as soon as the next row waits, when it comes
// later). Its game time in ticks, and the rows read.
struct Read {
  std::int64_t ticks = 0;
  int rows = 0;
};
Read readByKeys(double pace) {
  MenuGame t;
  t.toRow();
  const std::int64_t first = t.session.tick();
  Read read;
  double due = double(first) + pace;
  while (!t.atChoice()) {
    if (t.session.tick() - first > 100000) throw std::runtime_error("reading never reached the choice");
    if (t.rowWaits() && double(t.session.tick()) >= due) {
      t.hold(VK_RETURN);
      ++read.rows;
      due = double(t.session.tick()) + pace;
    } else {
      t.host.ticks(1);
    }
  }
  read.ticks = t.session.tick() - first;
  return read;
}

void skipTheOpening(benchmark::State& state) {
  // The first play: the opening read to the choice; its rows read are the next play's.
  std::string readRows;
  {
    MenuGame first;
    first.toChoice();
    first.host.close();
    readRows = first.read(kReadRowsFile);
    if (readRows.empty()) throw std::runtime_error("the first play kept no rows read");
  }
  const double pace = recordedPace();
  const Read reading = readByKeys(pace);
  const double readingSeconds = double(reading.ticks) * kTickMs / 1000.0;

  double wall = 0, fingerprintMs = 0;
  std::int64_t frames = 0, skippedTicks = 0;
  int moments = 0;
  for (auto _ : state) {
    moments = 0;
    MenuGame t(readRows);
    // As the window runs it: a slice of work between frames, ending at each row that comes up.
    t.host.workSlice = 1 << 20;
    t.toRow();
    const std::int64_t from = t.session.tick();
    t.countMoments(moments);
    const auto start = Clock::now();
    t.key(platform::VK_TAB);
    for (int i = 0; i < 10000 && !t.atChoice(); ++i) {
      t.host.ticks(1);
      // The frame the window presents after each slice.
      benchmark::DoNotOptimize(t.host.window.capture());
      ++frames;
    }
    const double seconds = secondsSince(start);
    if (!t.atChoice()) throw std::runtime_error("skipping stopped before the choice");
    state.SetIterationTime(seconds);
    wall += seconds;
    skippedTicks = t.session.tick() - from;
    fingerprintMs = t.fingerprintMs();
  }
  const double iterations = double(state.iterations());
  state.counters["skip_wall_ms"] = wall / iterations * 1000;
  state.counters["skip_frames"] = double(frames) / iterations;
  state.counters["skip_game_ticks"] = double(skippedTicks);
  state.counters["moments"] = moments;
  state.counters["fingerprint_ms"] = fingerprintMs;
  state.counters["pace_ticks"] = pace;
  state.counters["read_rows"] = reading.rows;
  state.counters["read_game_s"] = readingSeconds;
  // The target is at most 0.1.
  state.counters["skip_to_read"] = wall / iterations / readingSeconds;
}
BENCHMARK(skipTheOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Which row of the history to go back to.
enum class Row { oldestKept, beforeNewest };

void goBackAfterHalfAnHour(benchmark::State& state, Row row) {
  constexpr std::int64_t kHalfAnHour = 36'000;
  double longest = 0;
  std::int64_t replayed = 0, played = 0;
  std::size_t rows = 0;
  int moments = 0;
  double fingerprintMs = 0;
  for (auto _ : state) {
    moments = 0;
    MenuGame t;
    t.playFor(kHalfAnHour);
    t.countMoments(moments);
    played = t.session.tick();
    const auto& history = t.menu.history();
    rows = history.entries().size();
    std::size_t entry = row == Row::beforeNewest ? rows - 2 : 0;
    while (entry + 1 < rows && !t.menu.momentOf(entry)) ++entry;
    const PlayerMenu::Moment* moment = t.menu.momentOf(entry);
    if (!moment || history.entries()[entry].choice) throw std::runtime_error("no row to go back to");
    const PlayerMenu::Moment at = *moment;
    const auto start = Clock::now();
    t.menu.goBack(entry);
    const double seconds = t.loaded(start);
    if (t.session.tick() != at.tick || t.session.fingerprint() != at.fingerprint)
      throw std::runtime_error("the game is not where the row stood");
    state.SetIterationTime(seconds);
    longest = std::max(longest, seconds);
    replayed = at.tick;
    fingerprintMs = t.fingerprintMs();
  }
  state.counters["worst_s"] = longest;
  state.counters["played_ticks"] = double(played);
  state.counters["replayed_ticks"] = double(replayed);
  state.counters["history_rows"] = double(rows);
  // The rows' moments taken in the replay, and one's cost: their share of the load.
  state.counters["moments"] = moments;
  state.counters["fingerprint_ms"] = fingerprintMs;
}
BENCHMARK_CAPTURE(goBackAfterHalfAnHour, oldest_row_kept, Row::oldestKept)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(goBackAfterHalfAnHour, row_before_newest, Row::beforeNewest)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same half hour's journal cut at the row before the newest, loaded by the session alone:
// without the menu's hooks, no row's moment is taken and no history is rebuilt. What is left
// of the load above is the replay itself.
void loadHalfAnHourWithoutTheMenu(benchmark::State& state) {
  double longest = 0;
  std::int64_t replayed = 0;
  for (auto _ : state) {
    MenuGame t;
    t.playFor(36'000);
    const std::size_t entry = t.menu.history().entries().size() - 2;
    const PlayerMenu::Moment* moment = t.menu.momentOf(entry);
    if (!moment) throw std::runtime_error("no row to go back to");
    const PlayerMenu::Moment at = *moment;
    platform::Journal journal = t.session.journalAt(at.tick);
    t.session.prepareGame = nullptr;
    const auto start = Clock::now();
    const std::string refused = t.session.loadJournal(std::move(journal), at.fingerprint);
    const double seconds = secondsSince(start);
    if (!refused.empty()) throw std::runtime_error("the load was refused: " + refused);
    state.SetIterationTime(seconds);
    longest = std::max(longest, seconds);
    replayed = at.tick;
  }
  state.counters["worst_s"] = longest;
  state.counters["replayed_ticks"] = double(replayed);
}
BENCHMARK(loadHalfAnHourWithoutTheMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void quickLoadAnHour(benchmark::State& state) {
  constexpr std::int64_t kAnHour = 72'000;
  double longest = 0;
  std::int64_t saved = 0;
  std::uintmax_t bytes = 0;
  int moments = 0;
  double fingerprintMs = 0;
  for (auto _ : state) {
    moments = 0;
    MenuGame t;
    t.playFor(kAnHour);
    t.key(platform::VK_F5);
    saved = t.session.tick();
    const std::uint64_t savedState = t.session.fingerprint();
    bytes = fs::file_size(t.folder.path() / "saves" / "quick.save");
    for (int i = 0; i < 3; ++i) t.toRow();
    t.key(platform::VK_F9);
    if (!t.menu.asking()) throw std::runtime_error("F9 asked nothing: " + t.menu.notice());
    // From the player's answer to the game back at the save.
    t.countMoments(moments);
    const auto start = Clock::now();
    t.key(VK_RETURN);  // ロード
    const double seconds = t.loaded(start);
    if (t.session.tick() != saved || t.session.fingerprint() != savedState)
      throw std::runtime_error("the quick load is not where the save was");
    state.SetIterationTime(seconds);
    longest = std::max(longest, seconds);
    fingerprintMs = t.fingerprintMs();
  }
  state.counters["worst_s"] = longest;
  state.counters["saved_ticks"] = double(saved);
  state.counters["save_bytes"] = double(bytes);
  state.counters["moments"] = moments;
  state.counters["fingerprint_ms"] = fingerprintMs;
}
BENCHMARK(quickLoadAnHour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
