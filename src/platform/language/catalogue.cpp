#include "platform/language/catalogue.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace platform {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;

struct Reader {
  std::string_view bytes;
  bool swapped = false;
  // The 32-bit word at `offset`, when the bytes hold it.
  std::optional<std::uint32_t> word(std::uint64_t offset) const {
    if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = std::uint32_t(std::uint8_t(bytes[std::size_t(offset) + std::size_t(i)]));
      v |= swapped ? b << (8 * (3 - i)) : b << (8 * i);
    }
    return v;
  }
  // String `index` of the table at `table`: its length and offset, checked to lie inside
  // the bytes with the terminating NUL the format puts after it.
  std::optional<std::string_view> string(std::uint32_t table, std::uint32_t index) const {
    const std::uint64_t at = std::uint64_t(table) + std::uint64_t(index) * 8;
    const auto length = word(at), offset = word(at + 4);
    if (!length || !offset) return std::nullopt;
    if (*offset > bytes.size() || bytes.size() - *offset <= *length) return std::nullopt;
    if (bytes[std::size_t(*offset) + *length] != '\0') return std::nullopt;
    return bytes.substr(*offset, *length);
  }
  // Where every NUL lies, in order: a text's first form ends at the first one from its start,
  // found without reading the text, however many rows point into it.
  std::vector<std::uint32_t> nuls;
  void findNuls() {
    nuls.reserve(std::size_t(std::count(bytes.begin(), bytes.end(), '\0')));
    for (std::size_t at = bytes.find('\0'); at != std::string_view::npos; at = bytes.find('\0', at + 1))
      nuls.push_back(std::uint32_t(at));
  }
  // `text` (one of string()'s) up to its first NUL: its first plural form.
  std::string_view firstForm(std::string_view text) const {
    const auto start = std::uint32_t(text.data() - bytes.data());
    const std::uint32_t end = *std::lower_bound(nuls.begin(), nuls.end(), start);  // string() saw one
    return text.substr(0, end - start);
  }
};

std::optional<Catalogue> refuse(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<Catalogue> Catalogue::parse(std::string bytes, std::string* error) {
  if (bytes.size() > kLargestFile) return refuse(error, "the file is larger than any catalogue can be");
  Catalogue c;
  c.bytes_ = std::make_unique<const std::string>(std::move(bytes));
  Reader r{*c.bytes_};
  const auto magic = r.word(0);
  if (!magic) return refuse(error, "the file is too short for a catalogue");
  if (*magic != kMagic) {
    r.swapped = true;
    if (r.word(0) != kMagic) return refuse(error, "not a compiled message catalogue");
  }
  const auto revision = r.word(4), count = r.word(8), originals = r.word(12), translations = r.word(16);
  if (!revision || !count || !originals || !translations) return refuse(error, "its header is cut short");
  if ((*revision >> 16) > 1) return refuse(error, "its format revision is not one this game reads");
  // Each entry takes two 8-byte table rows, so no honest count exceeds the bytes.
  if (*count > r.bytes.size() / 16) return refuse(error, "it counts more texts than the file holds");
  c.entries_.reserve(*count);
  r.findNuls();
  // An original is hashed whole to be looked up by: rows pointing into one long text would
  // make that work grow with the square of the file.
  std::uint64_t keyBytes = 0;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto original = r.string(*originals, i), translation = r.string(*translations, i);
    if (!original || !translation) return refuse(error, "a text lies outside the file");
    // Plural forms are not used by the game: the first form stands for the text. An empty
    // context is no context.
    std::string_view key = r.firstForm(*original);
    keyBytes += key.size();
    if (keyBytes > r.bytes.size())
      return refuse(error, "its originals overlap: together they are longer than the file");
    if (key.starts_with('\x04')) key.remove_prefix(1);
    const std::string_view value = r.firstForm(*translation);
    if (key.empty() || value.empty()) continue;  // the header entry, an untranslated text
    // A context mark left at the front (an empty context before a text that itself starts
    // with the mark) names no text the game could ask for: msgfmt never writes one.
    if (key.starts_with('\x04')) continue;
    c.entries_.emplace(key, value);
  }
  return c;
}

std::vector<std::pair<std::string, std::string>> Catalogue::keys() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(entries_.size());
  for (const auto& [key, value] : entries_) {
    const std::size_t split = key.find('\x04');
    if (split == std::string::npos)
      out.emplace_back("", key);
    else
      out.emplace_back(key.substr(0, split), key.substr(split + 1));
  }
  return out;
}

std::optional<std::string_view> Catalogue::find(std::string_view context, std::string_view original) const {
  std::string key;
  key.reserve(context.size() + 1 + original.size());
  if (!context.empty()) key.append(context).push_back('\x04');
  key.append(original);
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform
