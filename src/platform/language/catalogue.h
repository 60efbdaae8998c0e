// A message catalogue: the translations of one language, read from the binary form msgfmt
// compiles a PO file into.
#pragma once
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
  static std::optional<Catalogue> parse(std::string_view bytes, std::string* error);

  // The translation of `original` in `context` (none: empty), when the catalogue has a
  // non-empty one.
  std::optional<std::string_view> find(std::string_view context, std::string_view original) const;
  std::size_t size() const { return entries_.size(); }
  // Every translated text's context and original.
  std::vector<std::pair<std::string, std::string>> keys() const;

 private:
  std::unordered_map<std::string, std::string> entries_;  // context "\x04" original → translation
};

}  // namespace platform
