// Fuzz target: the reader of saved games on any bytes, and the writer's text of what it accepts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/text_codec.h"
#include "session/replay.h"
#include "session/save_file.h"

namespace {

bool samePixels(const platform::Surface& a, const platform::Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.row(y)[x] != b.row(y)[x]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<SaveFile> s = parseSave(text, &why);
  // A refusal always says why, in one line: the load list shows it.
  if (!s) {
    if (why.empty() || why.find('\n') != std::string::npos || why.find('\r') != std::string::npos) __builtin_trap();
    return 0;
  }
  // What the load list draws and prints: a thumbnail of its one size in plain colours, a
  // short caption of whole characters, times and ticks in range.
  if (s->thumbnail.width() != SaveFile::kThumbnailWidth || s->thumbnail.height() != SaveFile::kThumbnailHeight)
    __builtin_trap();
  for (int y = 0; y < s->thumbnail.height(); ++y)
    for (int x = 0; x < s->thumbnail.width(); ++x)
      if (s->thumbnail.row(y)[x] > 0xFFFFFF) __builtin_trap();
  if (s->caption.size() > SaveFile::kLongestCaption) __builtin_trap();
  std::string reencoded;
  for (char32_t c : platform::decodeUtf8(s->caption)) reencoded += platform::encodeUtf8(c);
  if (reencoded != s->caption) __builtin_trap();
  if (s->savedAt < 0 || s->savedAt > SaveFile::kLatestSavedAt) __builtin_trap();
  if (s->tick < 0 || s->tick > platform::Journal::kLatestTick) __builtin_trap();
  if (s->journal.size() > platform::Journal::kLargestText || s->journal.size() > size) __builtin_trap();

  // The journal as a load reads it: what the reader accepts keeps to its bounds, of the
  // events in a tick and of time, whatever the save's header says.
  try {
    const platform::Journal journal = parseGameJournal(s->journal);
    std::int64_t tick = -1;
    int inTick = 0;
    for (const platform::JournalEvent& e : journal.events) {
      if (e.tick < tick || e.tick > platform::Journal::kLatestTick) __builtin_trap();
      inTick = e.tick == tick ? inTick + 1 : 1;
      tick = e.tick;
      if (inTick > platform::Journal::kMostEventsPerTick) __builtin_trap();
    }
    if (journal.lastTick() > platform::Journal::kLatestTick) __builtin_trap();
  } catch (const platform::JournalError&) {
  }

  // What the writer makes of it reads back as the same save.
  const std::optional<SaveFile> back = parseSave(formatSave(*s));
  if (!back || back->savedAt != s->savedAt || back->caption != s->caption || back->fingerprint != s->fingerprint ||
      back->tick != s->tick || back->journal != s->journal || !samePixels(back->thumbnail, s->thumbnail))
    __builtin_trap();
  return 0;
}
