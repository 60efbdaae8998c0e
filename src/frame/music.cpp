// Music and sound: the background piece under the alias "bgm", its watch timer, the sound
// effects by number and their table.
#include <cstdio>
#include <string>

#include "frame/frame.h"
#include "frame/ids.h"
#include "frame/sound_table.h"

namespace {

// Removes the temporary copy. The original platform first cleared the file's hidden attribute; our
// copy carries no such mark (see Midiplay), so removing it is all there is to do. A file
// that is not there is fine; any other failure ends the game at once, saying nothing.
// Returns false when the game is ending.
bool removeTemporaryMusic(GameState& g) {
  if (g.platform.folder.remove(kTemporaryMusic) < 0) {
    g.platform.quit(1);
    return false;
  }
  return true;
}

}  // namespace

void Midiplay(GameState& g, std::string_view midinam, MusicRepeat 音楽リピート) {
  if (g.musicPlaying) return;
  g.musicRepeat = 音楽リピート == kLoop ? kLoop : kPlayOnce;
  if (!removeTemporaryMusic(g)) return;

  // The copy is not hidden: Linux has no hidden attribute, and a leading dot would change
  // the name the open command gives. It lives in the game's own folder and only while a
  // piece is open, which is what the mark was for.
  platform::Media& media = g.platform.media();
  bool pieceFailed = false;
  if (const std::string err = g.platform.folder.copy(midinam, kTemporaryMusic, &pieceFailed); !err.empty()) {
    // A piece that cannot be read is the game's own data gone wrong: the game ends. A copy
    // that cannot be written (a full disk) costs only the music: the game plays on without
    // it, and tries again with the next piece.
    if (pieceFailed)
      g.platform.fatal(platform::fileLayerFailure(
          {"The music file " + std::string(midinam) + " could not be copied", "音楽ファイルをコピーできませんでした。"},
          err));
    std::fprintf(stderr, "dicepalace: %s: cannot copy to %s; playing on without music\n",
                 g.platform.folder.map(midinam).c_str(), err.c_str());
    g.musicPlaying = false;
    return;
  }
  media.musicCopiedFrom(kTemporaryMusic, midinam);

  g.musicPlaying = false;
  if (media.mciSendString("open midi\\temporal.mid alias bgm", nullptr) != 0) return;
  if (media.mciSendString("play bgm notify", nullptr) != 0) {
    media.mciExecute("close bgm");
    return;
  }
  g.musicPlaying = true;
}

void prepareMusic(GameState& g, std::string_view midinam) { g.platform.media().prepareMusic(midinam); }

void nameTheMenusPiece(GameState& g) { prepareMusic(g, std::string("midi\\") + kMenuPiece); }

void midistop(GameState& g) {
  if (!g.musicPlaying) return;
  platform::Media& media = g.platform.media();
  // A failure is shown by the device and the stop goes on.
  media.mciExecute("stop bgm");
  media.mciExecute("close bgm");
  g.musicPlaying = false;
  removeTemporaryMusic(g);
}

void midiw_Timer(GameState& g) {
  if (!g.musicPlaying) return;
  platform::Media& media = g.platform.media();
  std::string mode;
  if (media.mciSendString("status bgm mode", &mode) != 0) return;
  if (mode.compare(0, 7, "stopped") != 0) return;
  if (g.musicRepeat == kLoop) {
    media.mciExecute("seek bgm to start");
    media.mciExecute("play bgm notify");
  } else {
    midistop(g);
  }
}

void Soundpl(GameState& g, Sound 効果音ID) {
  // A number without an entry has no sound of its own; it stays quiet rather than sounding
  // the platform's default beep.
  for (const SoundFile& s : kSoundTable)
    if (s.no == 効果音ID) {
      g.platform.media().sndPlaySound("se\\" + std::string(s.file));
      return;
    }
}

void Soundst(GameState& g) { g.platform.media().sndPlaySound(""); }
