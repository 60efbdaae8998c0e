// The message history: every dialogue row the message window has shown, and the choice taken
// at each story choice, oldest first.
#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace player_menu {

struct HistoryEntry {
  std::string text;     // a row in the game's markup, or the text of the item chosen
  bool choice = false;  // the choice taken at a story choice
  bool operator==(const HistoryEntry&) const = default;
};

class History {
 public:
  // The oldest entries go once there are more than this.
  static constexpr std::size_t kKept = 500;

  void row(std::string_view text) { add({std::string(text), false}); }
  void choice(std::string_view text) { add({std::string(text), true}); }
  void clear() { entries_.clear(); }
  const std::deque<HistoryEntry>& entries() const { return entries_; }
  // Counts every row added, kept or not: a new row is a new number.
  std::size_t added() const { return added_; }

 private:
  void add(HistoryEntry e) {
    entries_.push_back(std::move(e));
    ++added_;
    if (entries_.size() > kKept) entries_.pop_front();
  }
  std::deque<HistoryEntry> entries_;
  std::size_t added_ = 0;
};

}  // namespace player_menu
