#pragma once
// What the file-reading fuzz targets share: a folder of their own for the input file, emptied
// between inputs, and a log that goes nowhere (a warning per input would drown the fuzzer's output).

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace glendrow::fuzz {

class SilentLog : public platform::LogSink {
 public:
  SilentLog() { platform::Log::SetSink(this); }
  void Write(platform::LogLevel, std::string_view) override {}
};

class FuzzFolder {
 public:
  FuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glendrow-fuzz-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Empties the folder and writes the input as `name` in it; returns its path.
  std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
      std::filesystem::remove_all(entry.path(), ec);
    std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace glendrow::fuzz
