// The players' media: the sequencer's music (platform/sequencer.h) and WAV effects, mixed into
// one SDL audio device.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/media.h"
#include "platform/files/files.h"

namespace platform {

// The sound device's buffer in frames (about 12 ms at 44.1 kHz). A piece whose instruments
// are ready is heard from the device's next buffer, so its first note waits at most this
// long; the music's end is seen as soon.
inline constexpr int kAudioBufferFrames = 512;

// Opens the default audio device and returns media that plays music and effects on it.
// When no device can be opened (or SDL's "dummy" driver is chosen) it returns SilentMedia,
// saying so in one line on standard error (nothing for "dummy", which asks for silence).
// The synthesizer's soundfont loads on a thread of its own, so this returns at once; a
// piece started before the soundfont is ready starts sounding as soon as it is. The device
// is closed while nothing has sounded for a couple of seconds and opened again for the next
// sound, which is heard from the new device's first buffers.
// `showError` shows the failure of an mciExecute command to the player; by default a
// message box (or a line on standard error when no box can be shown).
std::unique_ptr<Media> makeSdlMedia(const GameFolder& folder, std::function<void(const std::string&)> showError = {});
}  // namespace platform
