// Every sound effect the sound table names: present in se/, a plain 16-bit PCM WAV, of a
// length that suits its moment, clear of full scale, at one loudness with the others,
// free of clicks, and each a sound of its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/sound_table.h"

namespace {

constexpr int kRate = 44100;
constexpr double kMinSeconds = 0.05;
constexpr double kMaxSeconds = 3.0;

// Effects play over the music: a peak this far under full scale leaves room for the two
// to add up without the mix clipping.
constexpr double kPeakCeilingDb = -3.0;

// Loudness, measured like EBU R128 (K-weighted power) but over 100 ms blocks, since
// many effects are shorter than R128's 400 ms, and only over the blocks within 20 dB of
// the loudest one, so that the fading tail of a hit does not count. Every effect is
// rendered to -23. One whose recipe is all attack is held down by its peak and lands
// lower; 3 dB under the rest is about where it starts to sound weak beside them. Nothing
// should land above the target but by rounding.
constexpr double kTargetLoudness = -23.0;
constexpr double kLoudnessBelow = 3.0;
constexpr double kLoudnessAbove = 1.0;

struct Wav {
  int formatTag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<int16_t> samples;  // interleaved
  std::string rawData;           // the data chunk as stored

  double seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }
};

uint32_t le32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}
uint16_t le16(const std::string& s, size_t at) { return uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8); }

// Reads a RIFF WAVE file chunk by chunk; on failure says why in `error`.
std::optional<Wav> readWav(const std::string& bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  if (le32(bytes, 4) + 8 > bytes.size()) {
    error = "RIFF size runs past the end of the file";
    return std::nullopt;
  }
  Wav wav;
  bool haveFmt = false, haveData = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = le32(bytes, at + 4);
    const size_t body = at + 8;
    if (body + size > bytes.size()) {
      error = "chunk '" + id + "' runs past the end of the file";
      return std::nullopt;
    }
    if (id == "fmt ") {
      if (size < 16) {
        error = "fmt chunk too short";
        return std::nullopt;
      }
      wav.formatTag = le16(bytes, body);
      wav.channels = le16(bytes, body + 2);
      wav.rate = int(le32(bytes, body + 4));
      wav.bits = le16(bytes, body + 14);
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) {
        error = "data chunk before fmt chunk";
        return std::nullopt;
      }
      wav.rawData = bytes.substr(body, size);
      haveData = true;
    }
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFmt || !haveData) {
    error = haveFmt ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
  }
  if (wav.formatTag == 1 && wav.bits == 16 && wav.channels > 0) {
    if (wav.rawData.size() % (2 * wav.channels) != 0) {
      error = "data chunk does not hold whole frames";
      return std::nullopt;
    }
    wav.samples.resize(wav.rawData.size() / 2);
    for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = int16_t(le16(wav.rawData, 2 * i));
  }
  return wav;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string sePath(const std::string& file) { return std::string(GAME_DIR) + "/se/" + file; }

// One channel's samples (the mean of all channels), scaled to [-1, 1).
std::vector<double> mono(const Wav& wav) {
  std::vector<double> out(wav.samples.size() / wav.channels);
  for (size_t f = 0; f < out.size(); ++f) {
    double sum = 0;
    for (int c = 0; c < wav.channels; ++c) sum += wav.samples[f * wav.channels + c];
    out[f] = sum / wav.channels / 32768.0;
  }
  return out;
}

double toDb(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -INFINITY; }

double peakDb(const std::vector<double>& x) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  return toDb(peak);
}

struct Biquad {
  double b0, b1, b2, a1, a2;
  void run(std::vector<double>& x) const {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : x) {
      const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = v, y2 = y1, y1 = y;
      v = y;
    }
  }
};

Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// The two K-weighting stages: a high shelf for the head, then a low cut.
void kWeight(std::vector<double>& x, double rate) {
  {
    const double g = 3.99984385397, q = 0.7071752369554193, fc = 1681.974450955533;
    const double A = std::pow(10, g / 40), w0 = 2 * M_PI * fc / rate;
    const double alpha = std::sin(w0) / (2 * q), c = std::cos(w0), sa = 2 * std::sqrt(A) * alpha;
    normalised(A * ((A + 1) + (A - 1) * c + sa), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - sa),
               (A + 1) - (A - 1) * c + sa, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - sa)
        .run(x);
  }
  {
    const double q = 0.5003270373253953, fc = 38.13547087613982, w0 = 2 * M_PI * fc / rate;
    const double alpha = std::sin(w0) / (2 * q), c = std::cos(w0);
    normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha).run(x);
  }
}

double loudness(std::vector<double> x, double rate) {
  kWeight(x, rate);
  const size_t block = size_t(std::lround(0.100 * rate)), hop = size_t(std::lround(0.025 * rate));
  std::vector<double> cumulative(x.size() + 1, 0.0);
  for (size_t i = 0; i < x.size(); ++i) cumulative[i + 1] = cumulative[i] + x[i] * x[i];
  std::vector<double> powers;
  for (size_t start = 0; start < x.size(); start += hop) {
    const size_t end = std::min(start + block, x.size());
    powers.push_back((cumulative[end] - cumulative[start]) / block);
  }
  auto lufs = [](double p) { return p > 0 ? -0.691 + 10 * std::log10(p) : -INFINITY; };
  const double loudest = lufs(*std::max_element(powers.begin(), powers.end()));
  if (loudest == -INFINITY) return -INFINITY;
  double sum = 0;
  int n = 0;
  for (double p : powers)
    if (lufs(p) > loudest - 20) sum += p, ++n;
  return lufs(sum / n);
}

// Each file once, in table order.
std::vector<std::string> soundFiles() {
  std::vector<std::string> files;
  for (const SoundFile& e : kSoundTable)
    if (std::find(files.begin(), files.end(), e.file) == files.end()) files.push_back(e.file);
  return files;
}

class SoundEffects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wavs_ = new std::map<std::string, Wav>;
    for (const std::string& file : soundFiles()) {
      std::string error;
      if (auto wav = readWav(readFile(sePath(file)), error)) (*wavs_)[file] = *wav;
    }
  }
  static void TearDownTestSuite() {
    delete wavs_;
    wavs_ = nullptr;
  }
  // The decoded file, or nullptr (the format test says what is wrong with it).
  static const Wav* pcm(const std::string& file) {
    auto it = wavs_->find(file);
    if (it == wavs_->end() || it->second.samples.empty()) return nullptr;
    return &it->second;
  }
  static std::map<std::string, Wav>* wavs_;
};
std::map<std::string, Wav>* SoundEffects::wavs_ = nullptr;

// The build bakes one file into se/ per recipe: the recipes are the table's files, no more.
TEST(SoundTable, TheBuildBakesExactlyTheTablesFiles) {
  std::set<std::string> inTable, baked;
  for (const SoundFile& e : kSoundTable) {
    inTable.insert(e.file);
    EXPECT_TRUE(std::filesystem::exists(sePath(e.file))) << e.file;
  }
  for (const auto& entry : std::filesystem::directory_iterator(std::string(SOURCE_DIR) + "/assets/sound/recipes"))
    if (entry.path().extension() == ".sh") baked.insert(entry.path().stem().string() + ".wav");
  EXPECT_EQ(baked, inTable);
}

TEST(WavReader, RejectsDamagedFiles) {
  // A minimal valid file: mono 16-bit PCM, two samples.
  auto wavBytes = [](uint16_t tag, uint16_t bits, const std::string& extraChunk, uint32_t dataSize) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string fmt = "fmt " + u32(16) + u16(tag) + u16(1) + u32(kRate) + u32(kRate * 2) + u16(2) + u16(bits);
    const std::string data = "data" + u32(dataSize) + std::string(4, '\0');
    const std::string body = "WAVE" + fmt + extraChunk + data;
    return "RIFF" + u32(uint32_t(body.size())) + body;
  };
  std::string error;
  const std::string good = wavBytes(1, 16, "", 4);
  ASSERT_TRUE(readWav(good, error)) << error;
  EXPECT_EQ(readWav(good, error)->samples.size(), 2u);

  // An odd-sized chunk before the data is padded; the reader must step over the pad.
  const std::string listChunk = std::string("LIST") + '\x03' + std::string(3, '\0') + "abc" + '\0';
  auto withList = readWav(wavBytes(1, 16, listChunk, 4), error);
  ASSERT_TRUE(withList) << error;
  EXPECT_EQ(withList->samples.size(), 2u);

  EXPECT_FALSE(readWav(good.substr(0, good.size() - 2), error)) << "truncated data accepted";
  EXPECT_FALSE(readWav("RIFX" + good.substr(4), error)) << "wrong magic accepted";
  EXPECT_FALSE(readWav(wavBytes(1, 16, "", 3), error)) << "half a sample accepted";
  auto floatWav = readWav(wavBytes(3, 32, "", 4), error);
  ASSERT_TRUE(floatWav);
  EXPECT_TRUE(floatWav->samples.empty()) << "non-PCM data decoded as 16-bit samples";
}

TEST_F(SoundEffects, EveryFileIsA16BitPcmWavInOneFormat) {
  std::set<std::pair<int, int>> formats;
  for (const std::string& file : soundFiles()) {
    SCOPED_TRACE(file);
    const std::string bytes = readFile(sePath(file));
    ASSERT_FALSE(bytes.empty()) << "missing or empty: " << sePath(file);
    std::string error;
    auto wav = readWav(bytes, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->formatTag, 1) << "not plain PCM";
    EXPECT_EQ(wav->bits, 16);
    EXPECT_TRUE(wav->channels == 1 || wav->channels == 2) << wav->channels << " channels";
    EXPECT_TRUE(wav->rate == 44100 || wav->rate == 22050) << wav->rate << " Hz";
    formats.insert({wav->rate, wav->channels});

    // SDL's own loader must agree on what the file holds.
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    ASSERT_NE(SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    EXPECT_EQ(format.freq, wav->rate);
    EXPECT_EQ(int(format.channels), wav->channels);
    EXPECT_EQ(length, wav->rawData.size());
    SDL_FreeWAV(buffer);
  }
  EXPECT_EQ(formats.size(), 1u) << "effects differ in rate or channel count";
}

TEST_F(SoundEffects, LengthSuitsItsMoment) {
  // Some effects are cut off or covered by what follows them: the cursor blip by the
  // next move, the decision by the next screen, a box's opening by its judgement one
  // second later, the closing lids by the lights coming back 1.1 s later.
  const std::map<std::string, double> kLongest = {
      {"select.wav", 0.15}, {"Decision.wav", 0.6}, {"Buzzer.wav", 0.6}, {"open.wav", 1.0}, {"close.wav", 1.1},
  };
  for (const std::string& file : soundFiles()) {
    SCOPED_TRACE(file);
    const Wav* wav = pcm(file);
    ASSERT_NE(wav, nullptr);
    EXPECT_GE(wav->seconds(), kMinSeconds);
    EXPECT_LE(wav->seconds(), kMaxSeconds);
    if (auto it = kLongest.find(file); it != kLongest.end()) {
      EXPECT_LE(wav->seconds(), it->second);
    }
  }
}

TEST_F(SoundEffects, AudibleLevelledAndClearOfFullScale) {
  std::ostringstream table;
  double quietest = INFINITY, loudest = -INFINITY;
  for (const std::string& file : soundFiles()) {
    SCOPED_TRACE(file);
    const Wav* wav = pcm(file);
    ASSERT_NE(wav, nullptr);
    const std::vector<double> x = mono(*wav);
    const double peak = peakDb(x);
    const double level = loudness(x, wav->rate);
    table << file << ": peak " << peak << " dBFS, loudness " << level << "\n";
    EXPECT_LE(peak, kPeakCeilingDb);
    EXPECT_GT(peak, -20.0) << "hardly audible";
    EXPECT_GE(level, kTargetLoudness - kLoudnessBelow);
    EXPECT_LE(level, kTargetLoudness + kLoudnessAbove);
    quietest = std::min(quietest, level);
    loudest = std::max(loudest, level);
  }
  RecordProperty("loudness_spread_db", std::to_string(loudest - quietest));
  if (HasFailure()) ADD_FAILURE() << "levels:\n" << table.str();
}

TEST_F(SoundEffects, StartAndEndWithoutAClick) {
  // A waveform off centre, or one cut off mid-swing, clicks as it starts or ends; a
  // sound effect is often cut off by the next one, so each must also begin and end
  // near zero on its own.
  for (const std::string& file : soundFiles()) {
    SCOPED_TRACE(file);
    const Wav* wav = pcm(file);
    ASSERT_NE(wav, nullptr);
    const std::vector<double> x = mono(*wav);
    double mean = 0;
    for (double v : x) mean += v;
    mean /= double(x.size());
    EXPECT_LT(std::abs(mean), 0.005) << "off centre";
    const size_t edge = size_t(0.001 * wav->rate);  // 1 ms
    EXPECT_LT(peakDb({x.end() - edge, x.end()}), -40.0) << "ends mid-sound";
    EXPECT_LT(toDb(std::abs(x.front())), -40.0) << "starts mid-swing";
  }
}

// How alike two equally long sounds are, from -1 to 1; 0 when the lengths differ.
double likeness(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return 0;
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

TEST_F(SoundEffects, NoTwoFilesAreTheSameSound) {
  // Not the same bytes, and not the same waveform at another level either.
  const std::vector<std::string> files = soundFiles();
  for (size_t i = 0; i < files.size(); ++i)
    for (size_t j = i + 1; j < files.size(); ++j) {
      const Wav* a = pcm(files[i]);
      const Wav* b = pcm(files[j]);
      if (!a || !b) continue;  // reported by the format test
      EXPECT_NE(a->rawData, b->rawData) << files[i] << " and " << files[j] << " are the same";
      EXPECT_LT(likeness(mono(*a), mono(*b)), 0.95) << files[i] << " and " << files[j] << " sound alike";
    }
}

}  // namespace
