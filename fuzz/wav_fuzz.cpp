// Fuzz target: sound effect files through our header check, then, when it lets them pass,
// SDL's WAV reader and the converter to the device's format, as the game plays them.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/audio/wav_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!platform::checkWav(std::string_view(reinterpret_cast<const char*>(data), size)).empty()) return 0;
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data, int(size)), 1, &format, &samples, &length)) return 0;
  if (SDL_AudioStream* stream =
          SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS, 2, 44100)) {
    if (SDL_AudioStreamPut(stream, samples, int(length)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
      static float out[4096];
      while (SDL_AudioStreamGet(stream, out, sizeof out) > 0) {
      }
    }
    SDL_FreeAudioStream(stream);
  }
  SDL_FreeWAV(samples);
  return 0;
}
