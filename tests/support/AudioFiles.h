#pragma once
// Audio files for tests: a WAV of an exact length (8-bit mono PCM, a quiet tone) written here, and
// an Ogg Vorbis file made from it by sox (installed by scripts/deps).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace glendrow::test {

inline void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// Written in pieces, so that a long guide does not sit in memory.
inline bool WriteWav(const std::filesystem::path& path, double seconds, std::uint32_t rate = 8000) {
  const auto samples = std::uint32_t(std::llround(seconds * rate));
  std::vector<std::uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  PutLE(out, 36 + samples, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);     // PCM
  PutLE(out, 1, 2);     // mono
  PutLE(out, rate, 4);  // sample rate
  PutLE(out, rate, 4);  // bytes per second
  PutLE(out, 1, 2);     // block size
  PutLE(out, 8, 2);     // bits per sample
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLE(out, samples, 4);
  std::ofstream file(path, std::ios::binary);
  for (std::uint32_t i = 0; i < samples; ++i) {
    out.push_back(std::uint8_t(128 + 20 * std::sin(2 * M_PI * 440 * i / rate)));
    if (out.size() == 1 << 16 || i + 1 == samples) {
      file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
      out.clear();
    }
  }
  if (samples == 0) file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  return bool(file);
}

// The paths are the test's own temp files, never outside input.
inline bool WavToOgg(const std::filesystem::path& wav, const std::filesystem::path& ogg) {
  const std::string command = "sox '" + wav.string() + "' '" + ogg.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0 && std::filesystem::file_size(ogg) > 0;
}

}  // namespace glendrow::test
