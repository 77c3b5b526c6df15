/*
 * Writes a 44-byte WAV header and then the samples of a tone into one byte vector.
 */
#include "ToneWav.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glendrow::sample {

namespace {

void Put(std::vector<std::uint8_t>& bytes, std::uint32_t value, int width) {
  // Lowest byte first, as WAV requires: 16 in four bytes is 10 00 00 00 in hex.
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& bytes, const char* text) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(text[i]));
}

}  // namespace

std::vector<std::uint8_t> ToneWav(double seconds, double frequency, int sampleRate) {
  // At least one sample, even for zero seconds. Three seconds at 22050 Hz give 66150 samples, or
  // 132300 data bytes.
  auto samples = static_cast<std::uint32_t>(std::max(1.0, seconds * sampleRate));
  std::uint32_t dataBytes = samples * 2;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  PutText(bytes, "RIFF");
  // The RIFF size leaves out its own first eight bytes.
  Put(bytes, 36 + dataBytes, 4);
  PutText(bytes, "WAVE");
  PutText(bytes, "fmt ");
  Put(bytes, 16, 4);
  Put(bytes, 1, 2);  // PCM
  Put(bytes, 1, 2);  // mono
  Put(bytes, static_cast<std::uint32_t>(sampleRate), 4);
  Put(bytes, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  Put(bytes, 2, 2);
  Put(bytes, 16, 2);
  PutText(bytes, "data");
  Put(bytes, dataBytes, 4);
  const double tau = 2.0 * std::numbers::pi;
  double fade = 0.05 * sampleRate, phase = 0;
  for (std::uint32_t i = 0; i < samples; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    // Adding up the phase keeps the wave continuous while the vibrato shifts the pitch.
    phase += tau * frequency * (1.0 + 0.01 * std::sin(tau * 5.0 * t)) / sampleRate;
    // Ramps over 50 ms at both ends avoid clicks.
    double envelope = std::min({1.0, i / fade, (samples - i) / fade});
    auto value = static_cast<std::int16_t>(std::lround(9000.0 * envelope * std::sin(phase)));
    Put(bytes, static_cast<std::uint16_t>(value), 2);
  }
  return bytes;
}

}  // namespace glendrow::sample
