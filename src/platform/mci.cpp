// MCI command strings: the interpreter that turns "open ... alias bgm" and friends into calls
// on a MIDI sequencer backend.
#include "platform/mci.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

namespace mci {

// Turns a result code into a sentence for the player. A code not listed here still gets a text,
// with its number.
std::string errorText(int code) {
  switch (code) {
    case kOk: return "The command succeeded.";
    case kUnrecognizedKeyword: return "The command holds a word the device does not know.";
    case kUnrecognizedCommand: return "The device does not know this command.";
    case kHardware: return "The sound device is not ready or does not answer.";
    case kInvalidDeviceName: return "No device is open under this name.";
    case kDeviceOpen: return "The device is already in use; close it first.";
    case kCannotLoadDriver: return "The music synthesizer could not be started.";
    case kMissingCommandString: return "The command is empty.";
    case kBadInteger: return "A number in the command is not a valid number.";
    case kMissingParameter: return "The command lacks a word it needs.";
    case kUnsupportedFunction: return "The device cannot do what the command asks.";
    case kFileNotFound: return "The file cannot be found.";
    case kOutOfRange: return "A number in the command lies outside the piece.";
    case kDuplicateAlias: return "The alias is already in use.";
    case kMissingDeviceName: return "The command names no device.";
    case kNoClosingQuote: return "A quoted word in the command has no closing quote.";
    case kInvalidFile: return "The file is not a standard MIDI file.";
    case kFilenameRequired: return "The device needs a file to play.";
    default: return "The device reported error " + std::to_string(code) + ".";
  }
}

// Splits a command on blanks. A double-quoted word keeps its blanks and may be empty (`""` gives
// an empty word). A quote inside an unquoted word stays part of it: `ab"c` is one word.
Words splitWords(std::string_view command) {
  Words out;
  std::size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < command.size()) {
    while (i < command.size() && blank(command[i])) ++i;
    if (i == command.size()) break;
    std::string word;
    if (command[i] == '"') {
      const std::size_t close = command.find('"', i + 1);
      if (close == std::string_view::npos) {
        // An unclosed quote returns no words at all, only the error, so no caller acts on a
        // half-read command.
        out.words.clear();
        out.error = kNoClosingQuote;
        return out;
      }
      word.assign(command.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      while (i < command.size() && !blank(command[i])) word += command[i++];
    }
    out.words.push_back(std::move(word));
  }
  return out;
}

}  // namespace mci

namespace {

using namespace mci;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Compares without regard to case, but only because every keyword passed in is written in lower
// case.
bool is(const std::string& word, std::string_view keyword) { return lower(word) == keyword; }

// A non-negative number of milliseconds.
int number(const std::string& word, std::int64_t& out) {
  const char* end = word.data() + word.size();
  // Accepts a leading '-' but never '+' or blanks. `p != end` refuses trailing text such as
  // "10ms". An overflowing value sets `ec`, and `out < 0` refuses "-5"; each of these gives
  // kBadInteger.
  auto [p, ec] = std::from_chars(word.data(), end, out);
  if (ec != std::errc() || p != end || out < 0) return kBadInteger;
  return kOk;
}

}  // namespace

// Runs one command string. `reply` is cleared first, so a failing command leaves it empty. The
// verb is matched in any case, so "PLAY bgm" works.
int MciInterpreter::send(std::string_view command, std::string* reply) {
  if (reply) reply->clear();
  Words split = splitWords(command);
  if (split.error) return split.error;
  const std::vector<std::string>& w = split.words;
  if (w.empty()) return kMissingCommandString;

  const std::string verb = lower(w[0]);
  if (verb == "open") return open(w);
  if (verb == "play") return play(w);
  if (verb == "status") return status(w, reply);
  if (verb == "seek") return seek(w);
  if (verb == "stop" || verb == "close") {
    // Only "close" may name "all"; "stop all" fails as an unknown device.
    if (int e = device(w, verb == "close")) return e;
    for (std::size_t i = 2; i < w.size(); ++i)
      if (!is(w[i], "notify") && !is(w[i], "wait")) return kUnrecognizedKeyword;
    if (alias_.empty()) return kOk;  // "close all" with nothing open
    if (verb == "stop") {
      player_.stop();
    } else {
      player_.close();
      // Clearing the alias frees the one device slot for the next "open".
      alias_.clear();
    }
    return kOk;
  }
  return kUnrecognizedCommand;
}

// Returns true on success. Otherwise it hands `show` a line such as "\"play bgm\": No device is
// open under this name." with the code in brackets. `show` may be empty, which drops the report.
bool MciInterpreter::execute(std::string_view command, const std::function<void(const std::string&)>& show) {
  const int e = send(command, nullptr);
  if (e == kOk) return true;
  if (show) show("\"" + std::string(command) + "\": " + errorText(e) + " (" + std::to_string(e) + ")");
  return false;
}

int MciInterpreter::open(const std::vector<std::string>& w) {
  if (w.size() < 2) return kMissingDeviceName;
  std::string element = w[1];
  // "sequencer!file" names the device type in front of the file.
  if (const std::size_t bang = element.find('!'); bang != std::string::npos) {
    // The prefix is matched in any case; "cdaudio!x.mid" is refused as a device name.
    if (lower(element.substr(0, bang)) != "sequencer") return kInvalidDeviceName;
    element.erase(0, bang + 1);
  }
  // Refuses a bare "open sequencer" or "sequencer!", which name no file.
  if (element.empty() || is(element, "sequencer")) return kFilenameRequired;

  std::string alias;
  for (std::size_t i = 2; i < w.size(); ++i) {
    // "alias" and "type" each take the next word. A later alias replaces an earlier one.
    if (is(w[i], "alias") || is(w[i], "type")) {
      if (i + 1 == w.size()) return kMissingParameter;
      if (is(w[i], "alias"))
        alias = lower(w[i + 1]);
      else if (!is(w[i + 1], "sequencer"))
        return kInvalidDeviceName;
      ++i;
    } else if (!is(w[i], "notify") && !is(w[i], "shareable")) {
      // "wait" is a known word this device cannot honour, so it gets a different error from an
      // unknown word.
      return is(w[i], "wait") ? kUnsupportedFunction : kUnrecognizedKeyword;
    }
  }
  // Without an alias the device goes by the name of its file.
  if (alias.empty()) alias = lower(element);
  // "all" is kept for "close all", so no device may go by it.
  if (alias == "all") return kDuplicateAlias;
  // Only one device is open at a time. Reopening under the same alias is a duplicate; any other
  // alias finds the device in use.
  if (!alias_.empty()) return alias == alias_ ? kDuplicateAlias : kDeviceOpen;

  // The alias is recorded only after the player opens, so a failed open leaves nothing open.
  if (int e = player_.open(element)) return e;
  alias_ = alias;
  return kOk;
}

// Checks that the second word names the open device, in any case. With `allowAll`, "all" passes
// even when nothing is open.
int MciInterpreter::device(const std::vector<std::string>& w, bool allowAll) const {
  if (w.size() < 2) return kMissingDeviceName;
  const std::string name = lower(w[1]);
  if (allowAll && name == "all") return kOk;
  if (alias_.empty() || name != alias_) return kInvalidDeviceName;
  return kOk;
}

int MciInterpreter::play(const std::vector<std::string>& w) {
  if (int e = device(w, false)) return e;
  std::optional<std::int64_t> from;
  for (std::size_t i = 2; i < w.size(); ++i) {
    if (is(w[i], "from")) {
      if (i + 1 == w.size()) return kMissingParameter;
      std::int64_t ms = 0;
      if (int e = number(w[++i], ms)) return e;
      // A position equal to the length is allowed; one past it is out of range.
      if (ms > player_.lengthMs()) return kOutOfRange;
      from = ms;
    } else if (is(w[i], "to") || is(w[i], "wait")) {
      return kUnsupportedFunction;
    } else if (!is(w[i], "notify")) {
      return kUnrecognizedKeyword;
    }
  }
  // Without "from", `from` stays empty when it reaches the player.
  return player_.play(from);
}

int MciInterpreter::status(const std::vector<std::string>& w, std::string* reply) {
  if (int e = device(w, false)) return e;
  // The item is required: "status bgm" alone lacks a parameter.
  if (w.size() < 3) return kMissingParameter;
  std::string item = lower(w[2]);
  std::size_t used = 3;
  // "time format" is the only two-word item: "status bgm time format" uses all four words.
  if (item == "time" && w.size() > 3 && is(w[3], "format")) {
    item = "time format";
    used = 4;
  }
  // Any word after the item is refused rather than ignored.
  if (w.size() > used) return kUnrecognizedKeyword;

  std::string answer;
  // "ready" is always true, and "time format" is always milliseconds, the unit every number here
  // uses.
  if (item == "mode")
    answer = player_.playing() ? "playing" : "stopped";
  else if (item == "ready")
    answer = "true";
  else if (item == "length")
    answer = std::to_string(player_.lengthMs());
  else if (item == "position")
    answer = std::to_string(player_.positionMs());
  else if (item == "time format")
    answer = "milliseconds";
  else
    return kUnrecognizedKeyword;
  if (reply) *reply = answer;
  return kOk;
}

int MciInterpreter::seek(const std::vector<std::string>& w) {
  if (int e = device(w, false)) return e;
  if (w.size() < 3) return kMissingParameter;
  if (!is(w[2], "to")) return kUnrecognizedKeyword;
  if (w.size() < 4) return kMissingParameter;
  std::int64_t ms = 0;
  // "start" and "end" stand for 0 and the piece's length. A number must be non-negative and no
  // more than the length.
  if (is(w[3], "start"))
    ms = 0;
  else if (is(w[3], "end"))
    ms = player_.lengthMs();
  else if (int e = number(w[3], ms))
    return e;
  else if (ms > player_.lengthMs())
    return kOutOfRange;
  // Trailing "notify" and "wait" are accepted here, unlike in "play", where "wait" is refused.
  for (std::size_t i = 4; i < w.size(); ++i)
    if (!is(w[i], "notify") && !is(w[i], "wait")) return kUnrecognizedKeyword;
  player_.seek(ms);
  return kOk;
}

}  // namespace platform
