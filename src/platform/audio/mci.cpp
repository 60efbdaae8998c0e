// MCI command strings: the interpreter that turns the game's "open ... alias bgm" and the rest
// into calls on a MIDI sequencer backend.
#include "platform/audio/mci.h"

namespace platform {

namespace mci {

// Codes without a case of their own still get a sentence: an unknown 300, for example, becomes
// "The device reported error 300.".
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

// Blanks are skipped, then a word runs to the next blank or, when it starts with a quote, to the
// next quote. Splitting `open "a b.mid" alias bgm` gives four words: open, a b.mid, alias, bgm. An
// unclosed quote drops any words already found and returns only the error.
Words splitWords(std::string_view command) {
  Words out;
  std::size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < command.size()) {
    while (i < command.size() && blank(command[i])) ++i;
    if (i == command.size()) break;
    std::string word;
    // Only a quote that begins a word opens a quoted word; a quote inside a word stays part of it.
    if (command[i] == '"') {
      const std::size_t close = command.find('"', i + 1);
      if (close == std::string_view::npos) {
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

// Only A to Z change, so bytes above 0x7F pass through untouched.
std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

}  // namespace mci

namespace {

using namespace mci;

// The keyword must already be in lower case, since only the word is lowered.
bool is(const std::string& word, std::string_view keyword) { return lowerAscii(word) == keyword; }

}  // namespace

// Open is handled before the alias check because no alias exists until it succeeds. The reply is
// cleared first, so any failure leaves it empty.
int MciInterpreter::send(std::string_view command, std::string* reply) {
  if (reply) reply->clear();
  Words split = splitWords(command);
  if (split.error) return split.error;
  const std::vector<std::string>& w = split.words;
  if (w.empty()) return kMissingCommandString;

  const std::string verb = lowerAscii(w[0]);
  if (verb == "open") return open(w);
  if (verb != "play" && verb != "status" && verb != "seek" && verb != "stop" && verb != "close")
    return kUnrecognizedCommand;
  if (w.size() < 2) return kMissingDeviceName;
  // The empty check keeps a quoted empty word ("") from matching when no device is open.
  if (alias_.empty() || lowerAscii(w[1]) != alias_) return kInvalidDeviceName;
  if (verb == "status") return status(w, reply);
  if (verb == "seek") {
    // Only back to the start: "seek <alias> to start".
    if (w.size() < 4) return kMissingParameter;
    // Too few words gives kMissingParameter, while extra or wrong words give kUnrecognizedKeyword.
    if (w.size() > 4 || !is(w[2], "to") || !is(w[3], "start")) return kUnrecognizedKeyword;
    player_.rewind();
    return kOk;
  }
  // "play <alias> [notify]", "stop <alias>", "close <alias>". Nobody is notified: callers poll
  // the mode.
  const bool notifyAllowed = verb == "play";
  // "play bgm notify" passes here, but "stop bgm notify" fails with kUnrecognizedKeyword.
  if (w.size() > 3 || (w.size() == 3 && !(notifyAllowed && is(w[2], "notify")))) return kUnrecognizedKeyword;
  if (verb == "play") return player_.play();
  if (verb == "stop") {
    player_.stop();
  } else {
    player_.close();
    // Clearing the alias lets a later open succeed.
    alias_.clear();
  }
  return kOk;
}

bool MciInterpreter::execute(std::string_view command, const std::function<void(const std::string&)>& show) {
  // No reply buffer is passed, so a status answer is discarded.
  const int e = send(command, nullptr);
  if (e == kOk) return true;
  // A failed "play bgm" with nothing open shows: "play bgm": No device is open under this name.
  // (263)
  if (show) show("\"" + std::string(command) + "\": " + errorText(e) + " (" + std::to_string(e) + ")");
  return false;
}

// "open <file> alias <name>".
int MciInterpreter::open(const std::vector<std::string>& w) {
  if (w.size() < 2) return kMissingDeviceName;
  if (w.size() < 4) return kMissingParameter;
  if (w.size() > 4 || !is(w[2], "alias")) return kUnrecognizedKeyword;
  const std::string alias = lowerAscii(w[3]);
  // While a device is open, the player is left untouched: the same alias gives kDuplicateAlias,
  // any other gives kDeviceOpen.
  if (!alias_.empty()) return alias == alias_ ? kDuplicateAlias : kDeviceOpen;
  if (int e = player_.open(w[1])) return e;
  // The alias is stored only after the player opens, so a failed open leaves no device open.
  alias_ = alias;
  return kOk;
}

// "status <alias> mode".
int MciInterpreter::status(const std::vector<std::string>& w, std::string* reply) {
  if (w.size() < 3) return kMissingParameter;
  if (w.size() > 3 || !is(w[2], "mode")) return kUnrecognizedKeyword;
  // The answer is only ever "playing" or "stopped", taken from the player at this moment.
  if (reply) *reply = player_.playing() ? "playing" : "stopped";
  return kOk;
}

}  // namespace platform
