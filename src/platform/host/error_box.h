// The error box: a failure told to the player in a small window of its own.
#pragma once
#include "platform/message.h"

namespace platform {

// Columns of text an error box holds in a line: some 600 pixels in the box's font.
constexpr int kErrorBoxColumns = 72;

// Shows the message's Japanese in a window of our own, drawn with the desktop's Japanese
// Gothic face (the one the game's texts use), centred on the screen, its lines wrapped to
// kErrorBoxColumns, with an OK button that Return, Escape, a click or closing the window
// presses. SDL's own box draws with the X server's fonts, which often lack Japanese; it is
// the fallback when no window of ours can be opened, and then shows the English as well.
// Shows nothing under a video driver no one can see. False when nothing was shown.
// `flags` are SDL's message box flags.
bool showErrorBox(unsigned flags, const Message& message);

}  // namespace platform
