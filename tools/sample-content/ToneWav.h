#pragma once
// A generated audio file for the benchmark content: a soft tone with a slow vibrato, as 16-bit mono
// WAV bytes. Different pitches give different bytes.

#include <cstdint>
#include <vector>

namespace glendrow::sample {

std::vector<std::uint8_t> ToneWav(double seconds, double frequency, int sampleRate = 22050);

}  // namespace glendrow::sample
