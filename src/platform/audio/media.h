// Music by MCI command strings, and WAV sound effects.
#pragma once
#include <string>
#include <string_view>

#include "platform/audio/mci.h"

namespace platform {

// The media services the game speaks to. File names inside commands and sound names are
// game file names ("midi\temporal.mid", "se\open.wav"), relative to the game folder.
// Players get makeSdlMedia() (audio_sdl.h): a General MIDI synthesizer and the effects on
// one audio device. Tests get RecordingMedia (media_recording.h). Both understand the
// command strings through MciInterpreter (mci.h), so they fail the same way on the same text.
class Media {
 public:
  virtual ~Media() = default;

  // Sends one MCI command string ("open <file> alias <name>", "play <alias> [notify]",
  // "status <alias> mode", "seek <alias> to start", "stop <alias>", "close <alias>").
  // Returns 0 on success, a non-zero error code otherwise; shows nothing. A status command
  // writes its answer ("playing", "stopped", ...) into `reply` when given.
  virtual int mciSendString(std::string_view command, std::string* reply) = 0;

  // Sends a command like mciSendString; when it fails, the failure is shown to the player.
  // Returns true on success.
  virtual bool mciExecute(std::string_view command) = 0;

  // Plays a WAV file once, asynchronously, cutting off the effect that is playing. A file
  // that cannot be played gives a short default sound instead. An empty name stops the
  // effect that is playing.
  virtual void sndPlaySound(std::string_view gameName) = 0;

  // The game's word on the piece it will likely play next (a game file name,
  // "midi\title.qzm"), given while another plays or none does: the media may get ready for it
  // so that it starts sooner. Nothing the game sees changes, whether it comes or not.
  virtual void prepareMusic(std::string_view gameName) { (void)gameName; }

  // The game's word that the file it opens next, `copy` ("midi\temporal.mid"), is a copy of
  // the piece `piece` ("midi\title.qzm"): what the media says about the file (on standard
  // error) names the piece. It holds for the next open only. Nothing the game sees changes.
  virtual void musicCopiedFrom(std::string_view copy, std::string_view piece) { (void)copy, (void)piece; }

  // Controls for the player's menu, around the game (the game never calls them):
  // Holds the game's music and effect where they are (on), and goes on from there (off). A
  // piece held never ends while it is held: its status stays "playing" until it goes on.
  // Holding twice, or going on when nothing is held, changes nothing.
  virtual void pause(bool on) { (void)on; }
  // How loud the music and the effects play, each 0..100 percent of full (values outside
  // are taken as the nearest end): 100, the level until told otherwise, is the game's own
  // level, 0 is silence, and the steps between sound even (platform/audio/mixer.h). Heard
  // from the device's next buffer.
  virtual void setVolumes(int musicPercent, int effectsPercent) { (void)musicPercent, (void)effectsPercent; }
  // Plays a WAV once on a voice of its own, at the effects' volume, heard while the game's
  // sounds are held (the menu's own sounds). A new cue cuts off the one playing, an empty
  // name stops it; the game's effects leave it alone. A file that cannot be played gives the
  // default sound, as for an effect.
  virtual void playCue(std::string_view gameName) { (void)gameName; }
};

// Media for a machine without sound: every MCI command fails (the game goes on without
// music) and effects are silent. makeSdlMedia() falls back to it when no device opens.
class SilentMedia : public Media {
 public:
  int mciSendString(std::string_view, std::string* reply) override {
    if (reply) reply->clear();
    return mci::kFileNotFound;  // what an open says when no device can take the file
  }
  bool mciExecute(std::string_view) override { return false; }
  void sndPlaySound(std::string_view) override {}
};

}  // namespace platform
