// MCI command strings: the interpreter that turns "open ... alias bgm" and friends into calls
// on a MIDI sequencer backend.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Error codes of the command interpreter. The numbers are the original platform's own, so a code read
// in a log means what it meant there; 0 is success.
namespace mci {
enum Error : int {
  kOk = 0,
  kUnrecognizedKeyword = 259,
  kUnrecognizedCommand = 261,
  kHardware = 262,
  kInvalidDeviceName = 263,
  kDeviceOpen = 265,
  kCannotLoadDriver = 266,
  kMissingCommandString = 267,
  kBadInteger = 270,
  kMissingParameter = 273,
  kUnsupportedFunction = 274,
  kFileNotFound = 275,
  kOutOfRange = 282,
  kDuplicateAlias = 289,
  kMissingDeviceName = 292,
  kNoClosingQuote = 294,
  kInvalidFile = 296,
  kFilenameRequired = 304,
};

// A sentence for the player about an error code (any code, known or not).
std::string errorText(int code);

// A command string cut into words: blanks separate words, double quotes keep blanks inside
// one word (and are removed). Keywords are compared without regard to case; words keep their
// case here. Fails with kNoClosingQuote.
struct Words {
  std::vector<std::string> words;
  int error = kOk;
};
// Cuts a command string into words, with an error code for an unclosed quote.
Words splitWords(std::string_view command);

// ASCII letters in lower case, every other byte as it is: keywords and aliases compare so.
std::string lowerAscii(std::string_view s);
}  // namespace mci

// The MIDI sequencer an interpreter drives: one piece at a time. Calls that return int give 0
// or an mci::Error.
class MidiPlayer {
 public:
  virtual ~MidiPlayer() = default;

  // Loads the piece in a game file (a standard MIDI file, recognised by its content, not its
  // name) and rests at its start, stopped. Replaces nothing: the interpreter closes first.
  virtual int open(std::string_view gameName) = 0;
  // Plays on from where the piece rests to its end. Returns at once; the piece plays on by
  // itself.
  virtual int play() = 0;
  // Stops playing. Notes that sound are released.
  virtual void stop() = 0;
  // True from play() until stop(), rewind() or the moment the piece's last event has played.
  virtual bool playing() const = 0;
  // Stops, then rests at the start of the piece again.
  virtual void rewind() = 0;
  // Stops and forgets the piece.
  virtual void close() = 0;
};

// Speaks the command strings the game sends to one sequencer device under an alias:
//   open <file> alias <name>        play <name> [notify]        status <name> mode
//   seek <name> to start            stop <name>                 close <name>
// Keywords and aliases are compared without regard to case. Anything else fails: an unknown
// verb with kUnrecognizedCommand, a word out of place with kUnrecognizedKeyword, a word
// missing with kMissingDeviceName or kMissingParameter, a name not open with
// kInvalidDeviceName; a second device cannot be opened while one is open (kDeviceOpen, or
// kDuplicateAlias under the same name). "notify" has no effect: callers poll the mode.
class MciInterpreter {
 public:
  explicit MciInterpreter(MidiPlayer& player) : player_(player) {}

  // Runs a command. Returns 0 or an mci::Error. A status command writes its answer into
  // `reply` (cleared on failure).
  int send(std::string_view command, std::string* reply);

  // Runs a command; when it fails, hands `show` a message naming the command and the error.
  bool execute(std::string_view command, const std::function<void(const std::string&)>& show);

  // The alias of the open device, empty when none is open.
  const std::string& openAlias() const { return alias_; }

 private:
  int open(const std::vector<std::string>& w);
  int status(const std::vector<std::string>& w, std::string* reply);

  MidiPlayer& player_;
  std::string alias_;  // lower case; empty: no device open
};

}  // namespace platform
