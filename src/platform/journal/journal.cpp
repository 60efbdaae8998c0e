// The journal of a game: its text form, the recorder and the player.
#include "platform/journal/journal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace platform {

namespace {

// Must be the first word of the first line that is neither blank nor a comment, followed by the
// version number.
constexpr const char* kMagic = "dicepalace-journal";

// One row per event kind: the word the text form uses for it and how many numbers follow that
// word.
struct KindName {
  JournalEvent::Kind kind;
  const char* name;
  int arguments;
};

// parseJournal finds rows by name and journalLine finds them by kind, so each Kind needs its own
// row here with a distinct name.
constexpr KindName kKinds[] = {
    {JournalEvent::KeyDown, "key-down", 1},
    {JournalEvent::KeyRepeat, "key-repeat", 1},
    {JournalEvent::KeyUp, "key-up", 1},
    {JournalEvent::PointerMove, "pointer-move", 2},
    {JournalEvent::PointerDown, "pointer-down", 2},
    {JournalEvent::PointerUp, "pointer-up", 2},
    {JournalEvent::Wheel, "wheel", 1},
    {JournalEvent::Paint, "paint", 0},
    {JournalEvent::MusicEnd, "music-end", 0},
    {JournalEvent::Close, "close", 0},
    {JournalEvent::Speed, "speed", 1},
    {JournalEvent::Font, "font", 1},
    {JournalEvent::Language, "language", 1},
    {JournalEvent::Progress, "progress", 1},
};

// What an input asks of a replay (see Journal::kMostWork).
std::int64_t workOf(JournalEvent::Kind kind) {
  // A paint costs 50 units and every other input 1, so 20,000 paints alone reach kMostWork.
  switch (kind) {
    case JournalEvent::Paint: return Journal::kPaintWork;
    case JournalEvent::PointerMove:
    case JournalEvent::PointerDown:
    case JournalEvent::PointerUp: return Journal::kPointerWork;
    case JournalEvent::KeyDown:
    case JournalEvent::KeyRepeat:
    case JournalEvent::KeyUp: return Journal::kKeyWork;
    default: return Journal::kOtherWork;
  }
}

const KindName& kindName(JournalEvent::Kind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k;
  // A kind with no row is written as the first row, key-down.
  return kKinds[0];
}

// Two lower-case digits per byte, high half first: the byte 0x3a gives "3a".
std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Splits on spaces and tabs only, with runs of them counting as one, so a blank line gives no
// words.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// Reads the lines one by one and says which line a fault is on.
struct Reader {
  // Counts every line from 1, blank and comment lines included, so the numbers in messages match a
  // text editor's.
  int lineNo = 0;
  [[noreturn]] void fail(const std::string& why) const {
    throw JournalError("line " + std::to_string(lineNo) + ": " + why);
  }
  template <typename T>
  T wholeNumber(std::string_view w, const char* what) const {
    // The whole word must be a number that fits T: "12x", an empty word or a value past T's range
    // fails the line.
    T v{};
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size())
      fail(std::string("bad ") + what + " \"" + std::string(w) + "\"");
    return v;
  }
  std::string unhex(std::string_view w) const {
    // "0aff" gives the two bytes 0x0a and 0xff; an odd count of digits can never pair up, so it is
    // refused before any digit is read.
    if (w.size() % 2 != 0) fail("file bytes must be pairs of hexadecimal digits");
    std::string out;
    for (std::size_t i = 0; i < w.size(); i += 2) {
      unsigned v = 0;
      auto [end, ec] = std::from_chars(w.data() + i, w.data() + i + 2, v, 16);
      if (ec != std::errc() || end != w.data() + i + 2)
        fail("bad hexadecimal byte \"" + std::string(w.substr(i, 2)) + "\"");
      out += char(v);
    }
    return out;
  }
};

}  // namespace

std::int64_t Journal::lastTick() const {
  // The later of the last event's tick and the end line's tick; a journal with neither gives 0.
  std::int64_t last = events.empty() ? 0 : events.back().tick;
  if (endTick) last = std::max(last, *endTick);
  return last;
}

Journal parseJournal(std::string_view text, std::span<const char* const> fileNames) {
  Journal j;
  Reader r;
  bool versioned = false, seeded = false, media = false, ended = false;
  int inTick = 0;         // events of the latest tick so far
  std::int64_t work = 0;  // what the inputs so far ask of a replay
  std::size_t at = 0;
  while (at < text.size()) {
    // A last line without a newline still ends at the text's end, and at then passes the size,
    // which ends the loop.
    std::size_t eol = text.find('\n', at);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(at, eol - at);
    at = eol + 1;
    ++r.lineNo;
    // Lines ending in CR LF read the same as lines ending in LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> w = words(line);
    // words() never returns an empty word, so w[0][0] exists; any word starting with '#' makes the
    // whole line a comment.
    if (w.empty() || w[0][0] == '#') continue;
    if (!versioned) {
      if (w[0] != kMagic || w.size() != 2) r.fail("not a journal: the first line must be \"dicepalace-journal 1\"");
      const int version = r.wholeNumber<int>(w[1], "version");
      if (version != Journal::kVersion)
        r.fail("journal version " + std::to_string(version) + ", this game reads version " +
               std::to_string(Journal::kVersion));
      versioned = true;
      continue;
    }
    // Once the end line is read, anything but blank and comment lines is refused.
    if (ended) r.fail("nothing may follow the end line");
    // language takes one word as a header line; a language event starts with its tick, so it is
    // told apart by its first word.
    const bool header = w[0] == "seed" || w[0] == "media" || w[0] == "file" || (w[0] == "language" && w.size() == 2);
    if (header) {
      if (!j.events.empty()) r.fail("\"" + std::string(w[0]) + "\" belongs before the first event");
      if (w[0] == "seed") {
        if (w.size() != 2) r.fail("seed takes one number");
        j.seed = r.wholeNumber<std::uint64_t>(w[1], "seed");
        seeded = true;
      } else if (w[0] == "language") {
        // Only two or three ASCII letters from a to z are accepted: "ja" and "eng" pass, "EN" and
        // "e" do not.
        const bool word = w[1].size() >= 2 && w[1].size() <= 3 &&
                          std::all_of(w[1].begin(), w[1].end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (!word) r.fail("language is a language's two or three small letters (\"ja\", \"en\")");
        j.language = std::string(w[1]);
      } else if (w[0] == "media") {
        if (w.size() != 2 || (w[1] != "sound" && w[1] != "silent")) r.fail("media is \"sound\" or \"silent\"");
        j.silentMedia = w[1] == "silent";
        media = true;
      } else {
        // An empty file has no bytes to write: its line ends after the name.
        if (w.size() != 2 && w.size() != 3) r.fail("file takes a name and its bytes (or - when absent)");
        const bool known =
            std::any_of(fileNames.begin(), fileNames.end(), [&](const char* name) { return w[1] == name; });
        if (!known) r.fail("\"" + std::string(w[1]) + "\" is not a file a journal may carry");
        for (const auto& [name, bytes] : j.files)
          if (name == w[1]) r.fail("the file " + name + " is named twice");
        // Two words name an empty file, "-" names an absent one, and any other third word is read
        // as hex bytes; journalHeader writes the same three forms.
        if (w.size() == 2)
          j.files.emplace_back(std::string(w[1]), std::string());
        else if (w[2] == "-")
          j.files.emplace_back(std::string(w[1]), std::nullopt);
        else
          j.files.emplace_back(std::string(w[1]), r.unhex(w[2]));
      }
      continue;
    }
    // Events start with their tick; anything else is no line of a journal.
    const bool tickFirst = std::isdigit(static_cast<unsigned char>(w[0][0])) ||
                           (w[0].size() > 1 && w[0][0] == '-' && std::isdigit(static_cast<unsigned char>(w[0][1])));
    if (!tickFirst) r.fail("unknown line \"" + std::string(w[0]) + "\"");
    if (!seeded) r.fail("the seed line must come before the first event");
    if (!media) r.fail("the media line must come before the first event");
    if (w.size() < 2) r.fail("an event is a tick and a word");
    const auto tick = r.wholeNumber<std::int64_t>(w[0], "tick");
    if (tick < 0) r.fail("negative tick");
    // kLatestTick is 7 * 24 * 60 * 60 * 20 = 12,096,000 ticks.
    if (tick > Journal::kLatestTick)
      r.fail("tick " + std::to_string(tick) + " is past a week of play (" + std::to_string(Journal::kLatestTick) +
             " ticks)");
    const std::int64_t previous = j.events.empty() ? 0 : j.events.back().tick;
    // Equal ticks are allowed, and the first event is compared with 0.
    if (tick < previous)
      r.fail("event out of order: tick " + std::to_string(tick) + " after tick " + std::to_string(previous));
    // The order check above also covers the end line, so endTick is never before the last event.
    if (w[1] == "end") {
      if (w.size() != 2) r.fail("end takes no arguments");
      j.endTick = tick;
      ended = true;
      continue;
    }
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds)
      if (w[1] == k.name) kind = &k;
    if (!kind) r.fail("unknown event \"" + std::string(w[1]) + "\"");
    // The argument count must match exactly, which also makes the reads of w[2] and w[3] below
    // stay inside w.
    if (int(w.size()) - 2 != kind->arguments)
      r.fail(std::string(kind->name) + " takes " + std::to_string(kind->arguments) + " argument(s)");
    // previous was taken before this event is added, so ticks 5, 5, 6 count 1, 2, 1.
    inTick = j.events.empty() || tick != previous ? 1 : inTick + 1;
    if (inTick > Journal::kMostEventsPerTick)
      r.fail("more than " + std::to_string(Journal::kMostEventsPerTick) + " events in tick " + std::to_string(tick) +
             ", more than a player and a desktop can send");
    // The work adds up over the whole journal, not per tick, so a long journal of cheap inputs can
    // also reach the limit.
    work += workOf(kind->kind);
    if (work > Journal::kMostWork)
      r.fail("the inputs so far ask more work of a replay than a game ever does (" + std::to_string(work) +
             " units, at most " + std::to_string(Journal::kMostWork) + ")");
    JournalEvent e{tick, kind->kind};
    if (kind->arguments >= 1) e.a = r.wholeNumber<int>(w[2], "number");
    if (kind->arguments >= 2) e.b = r.wholeNumber<int>(w[3], "number");
    if (e.kind == JournalEvent::Wheel && (e.a > Journal::kMostWheelNotches || e.a < -Journal::kMostWheelNotches))
      r.fail("a wheel of " + std::to_string(e.a) + " notches; one event carries at most " +
             std::to_string(Journal::kMostWheelNotches));
    if ((e.kind == JournalEvent::Speed || e.kind == JournalEvent::Font) && (e.a < 0 || e.a > 2))
      r.fail(std::string(kind->name) + " " + std::to_string(e.a) + " is none of the setup screen's answers (0..2)");
    if (e.kind == JournalEvent::Progress && (e.a < 0 || e.a > 3))
      r.fail("progress " + std::to_string(e.a) + " names flags the game does not have (0..3)");
    if (e.kind == JournalEvent::Language && (e.a < 0 || e.a >= Journal::kMostLanguages))
      r.fail("language " + std::to_string(e.a) + " is past the languages a game may have (0.." +
             std::to_string(Journal::kMostLanguages - 1) + ")");
    j.events.push_back(e);
  }
  // Text that is empty or holds only blank and comment lines reaches here without a version line.
  if (!versioned) throw JournalError("line 1: not a journal: the file is empty");
  // These failures name the last line read, since the missing line could belong anywhere before
  // the first event.
  if (!seeded) throw JournalError("line " + std::to_string(r.lineNo) + ": the journal has no seed line");
  if (!media) throw JournalError("line " + std::to_string(r.lineNo) + ": the journal has no media line");
  return j;
}

std::string journalHeader(const Journal& j) {
  std::ostringstream s;
  s << kMagic << ' ' << Journal::kVersion << '\n';
  s << "seed " << j.seed << '\n';
  s << "media " << (j.silentMedia ? "silent" : "sound") << '\n';
  // The language line is written only when it differs from kNativeLanguage, matching what
  // parseJournal assumes when the line is missing.
  if (j.language != kNativeLanguage) s << "language " << j.language << '\n';
  for (const auto& [name, bytes] : j.files) {
    s << "file " << name;
    if (!bytes)
      s << " -";
    else if (!bytes->empty())
      s << ' ' << hex(*bytes);
    s << '\n';
  }
  return s.str();
}

std::string journalLine(const JournalEvent& e) {
  const KindName& k = kindName(e.kind);
  std::string line = std::to_string(e.tick) + ' ' + k.name;
  // Only as many numbers as the kind takes are written; a and b beyond that are dropped.
  if (k.arguments >= 1) line += ' ' + std::to_string(e.a);
  if (k.arguments >= 2) line += ' ' + std::to_string(e.b);
  return line + '\n';
}

std::string journalEndLine(std::int64_t tick) { return std::to_string(tick) + " end\n"; }

std::string formatJournal(const Journal& j) {
  // The same text the recorder writes piece by piece: the header, one line per event, then the end
  // line when there is one.
  std::string out = journalHeader(j);
  for (const JournalEvent& e : j.events) out += journalLine(e);
  if (j.endTick) out += journalEndLine(*j.endTick);
  return out;
}

// The recorder.

void JournalRecorder::note(JournalEvent::Kind kind, int a, int b) {
  // Each line carries the ticks forwarded so far; after finish() nothing is written, but inputs
  // still reach the game.
  if (!finished_) out_(journalLine({tick_, kind, a, b}));
}

void JournalRecorder::input(const JournalEvent& e) {
  // The line is written before the game handles the input, so a game that dies while handling it
  // still leaves that line.
  note(e.kind, e.a, e.b);
  deliver(game_, e);
}
void JournalRecorder::unload() {
  // The close is recorded before the game unloads, so it is the last event the game saw.
  note(JournalEvent::Close);
  game_.unload();
}

void JournalRecorder::timer(TimerId id) {
  // Every timer goes to the game, but only the total timer advances the tick, and only after the
  // game handled it; inputs that come later carry the new tick.
  game_.timer(id);
  if (id == TimerId::total) ++tick_;
}

void JournalRecorder::finish() {
  // Calling finish() again writes no second end line.
  if (finished_) return;
  out_(journalEndLine(tick_));
  finished_ = true;
}

void deliver(Handlers& game, const JournalEvent& e) {
  switch (e.kind) {
    case JournalEvent::KeyDown: game.keyDown(e.a); break;
    case JournalEvent::KeyRepeat: game.keyRepeat(e.a); break;
    case JournalEvent::KeyUp: game.keyUp(e.a); break;
    case JournalEvent::PointerMove: game.pointerMove(e.a, e.b); break;
    case JournalEvent::PointerDown: game.pointerDown(e.a, e.b); break;
    case JournalEvent::PointerUp: game.pointerUp(e.a, e.b); break;
    case JournalEvent::Wheel: game.wheel(e.a); break;
    case JournalEvent::Paint: game.paint(); break;
    case JournalEvent::Speed: game.changeSetting(Handlers::Setting::speed, e.a); break;
    case JournalEvent::Font: game.changeSetting(Handlers::Setting::font, e.a); break;
    case JournalEvent::Language: game.changeSetting(Handlers::Setting::language, e.a); break;
    case JournalEvent::Progress: game.changeSetting(Handlers::Setting::progress, e.a); break;
    // The end of music and the close have no handler call; JournalPlayer::deliverDue carries them
    // out itself.
    case JournalEvent::MusicEnd:
    case JournalEvent::Close: break;
  }
}

// The player.

void JournalPlayer::deliverDue() {
  // Gives in order every event whose tick has come, and stops for good at a recorded close, so
  // nothing after it reaches the game.
  while (next_ < journal_.events.size() && journal_.events[next_].tick <= tick_ && !closed_) {
    const JournalEvent& e = journal_.events[next_++];
    switch (e.kind) {
      default: deliver(game_, e); break;
      case JournalEvent::MusicEnd:
        // endPiece() is set before the music-watch timer runs, so the next mode query the game
        // makes answers "stopped".
        media_.endPiece();
        game_.timer(TimerId::midiw);
        break;
      case JournalEvent::Close:
        // closed_ makes the later unload() and timer() calls do nothing, so the game is unloaded
        // only once.
        game_.unload();
        closed_ = true;
        host_.quit(0);
        break;
    }
  }
}

void JournalPlayer::load() {
  game_.load();
  // The events of tick 0 go to the game right after start-up, before any timer fires.
  deliverDue();
}

void JournalPlayer::timer(TimerId id) {
  if (closed_) return;
  game_.timer(id);
  if (id != TimerId::total) return;
  // Only the total timer counts ticks; onTick runs before that tick's events are given.
  ++tick_;
  if (onTick) onTick();
  deliverDue();
}

void JournalPlayer::unload() {
  if (closed_) return;
  closed_ = true;
  game_.unload();
}

void JournalPlayer::input(const JournalEvent& e) {
  // Inputs from the host are dropped until every event is given and the last tick reached.
  if (over()) deliver(game_, e);
}

// The media.

int JournalMedia::mciSendString(std::string_view command, std::string* reply) {
  std::string answer;
  const int result = device_->mciSendString(command, &answer);
  // Only a successful "status <name> mode" answer is ever changed or watched.
  const bool modeQuery = command.starts_with("status ") && command.ends_with(" mode");
  if (result == 0 && modeQuery) {
    // Replaying, only a "playing" or "stopped" answer is rewritten, and a pending end is used up
    // by a single query; any other answer passes through as the device gave it.
    if (replaying_ && (answer.starts_with("playing") || answer.starts_with("stopped"))) {
      answer = endDue_ ? "stopped" : "playing";
      endDue_ = false;
    } else if (!replaying_ && answer.starts_with("stopped") && ended_) {
      ended_();
    }
  }
  // The reply is filled in even when the device's result is not 0.
  if (reply) *reply = answer;
  return result;
}

}  // namespace platform
