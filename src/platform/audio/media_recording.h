// Media for tests: keeps every command, effect and cue, the pause and the volumes, plays
// nothing, ends pieces when told.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/mci.h"
#include "platform/audio/media.h"

namespace platform {

// The real command interpreter over a sequencer that makes no sound and never reaches the
// end of a piece by itself: a piece plays until the test calls endPiece(). Every well-formed
// command succeeds unless the test asked for a failure; ill-formed ones fail as they would on
// a real device. Paused, the piece holds as on the real device: it never ends while held.
class RecordingMedia : public Media {
 public:
  struct Sent {
    std::string command;
    bool execute;  // through mciExecute (else mciSendString)
    int result;    // 0 or the error code
  };

  RecordingMedia();

  int mciSendString(std::string_view command, std::string* reply) override;
  bool mciExecute(std::string_view command) override;
  void sndPlaySound(std::string_view gameName) override;
  void prepareMusic(std::string_view gameName) override;
  void pause(bool on) override;
  void setVolumes(int musicPercent, int effectsPercent) override;
  void playCue(std::string_view gameName) override;

  // Everything the game sent, in order.
  const std::vector<Sent>& sent() const { return sent_; }
  std::vector<std::string> commands() const;
  // Every sndPlaySound name, in order ("" for a stop).
  const std::vector<std::string>& effects() const { return effects_; }
  // Messages that mciExecute showed the player.
  const std::vector<std::string>& shown() const { return shown_; }
  // Every playCue name, in order.
  const std::vector<std::string>& cues() const { return cues_; }
  // Every piece the game named as likely next (prepareMusic), in order.
  const std::vector<std::string>& prepared() const { return prepared_; }
  // The last pause and volumes told (as told, unclamped); not paused and 100 each until then.
  bool paused() const { return player_.held; }
  int musicVolume() const { return musicVolume_; }
  int effectsVolume() const { return effectsVolume_; }
  // Forgets what was recorded; the sequencer's state, the pause and the volumes stay.
  void clearRecords();
  // Keeps at least the latest `n` of each record and never much more than twice that, for a
  // long run that nobody reads back in full (a replay). Unbounded until called.
  void keepLatest(std::size_t n) { keep_ = n; }

  // The next command whose first word is `verb` ("open", "play", ...) fails with `code`,
  // before it reaches the sequencer.
  void failNext(std::string_view verb, int code = mci::kHardware);
  // The playing piece reaches its end: from now on "status <alias> mode" answers "stopped".
  // While paused, the piece is held at its end and still answers "playing" (a held piece
  // never ends): it ends when the pause ends, unless it was stopped, sought or closed first.
  void endPiece();

  // The sequencer: the game file it holds (empty when none is open), whether it plays, and
  // how many times play started.
  const std::string& pieceFile() const { return player_.file; }
  // The game's own piece the latest copy was made from (see Media::musicCopiedFrom).
  const std::string& copiedFrom() const { return copiedFrom_; }
  void musicCopiedFrom(std::string_view copy, std::string_view piece) override {
    (void)copy;
    copiedFrom_ = piece;
  }
  bool piecePlaying() const { return player_.isPlaying; }
  int playCount() const { return player_.plays; }

  // Length every piece pretends to have.
  static constexpr std::int64_t kPieceLengthMs = 60000;

 private:
  struct Player : MidiPlayer {
    int open(std::string_view gameName) override;
    int play() override;
    void stop() override { isPlaying = false; }
    bool playing() const override { return isPlaying; }
    void rewind() override;
    void close() override;

    std::string file;
    bool isPlaying = false;
    std::int64_t position = 0;  // ms; kPieceLengthMs at the end
    int plays = 0;
    bool held = false;  // paused: a piece at its end plays on until let go
  };

  // Records one command string and answers it; `execute` for mciExecute's form.
  int run(std::string_view command, std::string* reply, bool execute);

  Player player_;
  MciInterpreter mci_{player_};
  std::vector<Sent> sent_;
  std::vector<std::string> effects_;
  std::vector<std::string> shown_;
  std::vector<std::string> cues_;
  std::vector<std::string> prepared_;
  int musicVolume_ = 100;
  int effectsVolume_ = 100;
  std::string copiedFrom_;
  std::vector<std::pair<std::string, int>> failures_;
  std::size_t keep_ = 0;  // 0: everything
};

}  // namespace platform
