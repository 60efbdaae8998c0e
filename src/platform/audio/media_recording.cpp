// Media for tests: keeps every command and effect, plays nothing, ends pieces when told.
#include "platform/audio/media_recording.h"

#include <algorithm>

namespace platform {

RecordingMedia::RecordingMedia() = default;

namespace {

// Keeps the latest `keep` entries once a record holds twice that: amortised, each entry is
// moved at most once.
template <typename T>
void trim(std::vector<T>& records, std::size_t keep) {
  if (keep == 0 || records.size() < 2 * keep) return;
  records.erase(records.begin(), records.end() - std::ptrdiff_t(keep));
}

}  // namespace

int RecordingMedia::run(std::string_view command, std::string* reply, bool execute) {
  if (reply) reply->clear();
  const mci::Words split = mci::splitWords(command);
  const std::string verb = split.words.empty() ? std::string() : mci::lowerAscii(split.words[0]);

  int result = 0;
  const auto planned = std::find_if(failures_.begin(), failures_.end(), [&](const auto& f) { return f.first == verb; });
  if (planned != failures_.end()) {
    result = planned->second;
    failures_.erase(planned);
  } else {
    result = mci_.send(command, reply);
  }
  sent_.push_back({std::string(command), execute, result});
  if (execute && result != 0)
    shown_.push_back("\"" + std::string(command) + "\": " + mci::errorText(result) + " (" + std::to_string(result) +
                     ")");
  trim(sent_, keep_);
  trim(shown_, keep_);
  return result;
}

int RecordingMedia::mciSendString(std::string_view command, std::string* reply) { return run(command, reply, false); }

bool RecordingMedia::mciExecute(std::string_view command) { return run(command, nullptr, true) == 0; }

void RecordingMedia::sndPlaySound(std::string_view gameName) {
  effects_.emplace_back(gameName);
  trim(effects_, keep_);
}

void RecordingMedia::prepareMusic(std::string_view gameName) {
  prepared_.emplace_back(gameName);
  trim(prepared_, keep_);
}

void RecordingMedia::pause(bool on) {
  if (on == player_.held) return;
  player_.held = on;
  // Let go, a piece that reached its end while held ends, as on the real sequencer.
  if (!on && player_.position >= kPieceLengthMs) player_.isPlaying = false;
}

void RecordingMedia::setVolumes(int musicPercent, int effectsPercent) {
  musicVolume_ = musicPercent;
  effectsVolume_ = effectsPercent;
}

void RecordingMedia::playCue(std::string_view gameName) {
  cues_.emplace_back(gameName);
  trim(cues_, keep_);
}

std::vector<std::string> RecordingMedia::commands() const {
  std::vector<std::string> out;
  for (const Sent& s : sent_) out.push_back(s.command);
  return out;
}

void RecordingMedia::clearRecords() {
  sent_.clear();
  effects_.clear();
  shown_.clear();
  cues_.clear();
  prepared_.clear();
}

void RecordingMedia::failNext(std::string_view verb, int code) { failures_.emplace_back(mci::lowerAscii(verb), code); }

void RecordingMedia::endPiece() {
  if (player_.file.empty()) return;
  if (!player_.held) player_.isPlaying = false;
  player_.position = kPieceLengthMs;
}

int RecordingMedia::Player::open(std::string_view gameName) {
  file = std::string(gameName);
  isPlaying = false;
  position = 0;
  return 0;
}

int RecordingMedia::Player::play() {
  // Playing from the end ends at once, as on a real sequencer; while held, once let go.
  isPlaying = position < kPieceLengthMs || held;
  ++plays;
  return 0;
}

void RecordingMedia::Player::rewind() {
  isPlaying = false;
  position = 0;
}

void RecordingMedia::Player::close() {
  file.clear();
  isPlaying = false;
  position = 0;
}

}  // namespace platform
