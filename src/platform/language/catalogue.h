// A message catalogue: the translations of one language, read from the binary form msgfmt
// compiles a PO file into.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class Catalogue {
 public:
  // The largest catalogue read: a whole game's texts take a few hundred KB.
  static constexpr std::size_t kLargestFile = std::size_t(16) << 20;

  // Reads a compiled catalogue (either byte order). A catalogue is input from anyone: every
  // count, length and offset is checked against the bytes there are, and anything that does
  // not add up is refused with the reason in `error`.
  //
  // The catalogue keeps the file's bytes and its texts are views into them, so rows that
  // share a text cost nothing more: it holds at most a few times the file's size. The
  // originals are read whole to be looked up by, so together they may be no longer than the
  // file, as msgfmt writes them; a translation is only pointed to, and may be shared.
  static std::optional<Catalogue> parse(std::string bytes, std::string* error);

  // The translation of `original` in `context` (none: empty), when the catalogue has a
  // non-empty one. The view lies in bytes().
  std::optional<std::string_view> find(std::string_view context, std::string_view original) const;
  std::size_t size() const { return entries_.size(); }
  // Every translated text's context and original.
  std::vector<std::pair<std::string, std::string>> keys() const;
  // The file the catalogue was read from.
  std::string_view bytes() const { return *bytes_; }

 private:
  // On the heap so that the views stay put when the catalogue moves.
  std::unique_ptr<const std::string> bytes_;
  // context "\x04" original → translation, as they lie in bytes_.
  std::unordered_map<std::string_view, std::string_view> entries_;
};

}  // namespace platform
