#pragma once
// Files the content server tests put into the folders they serve.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace glendrow::test {

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Every byte value, in an order that shows a shifted or cut body.
inline std::string BinaryContent(std::size_t size = 3000) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
  return bytes;
}

}  // namespace glendrow::test
