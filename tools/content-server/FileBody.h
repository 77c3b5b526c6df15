#pragma once
// A served file read piece by piece as its answer goes out, so a huge file costs no more memory
// than a small one. Bytes from `end` on are never read, which is how half a body is sent.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace glendrow::tools {

class FileBody {
 public:
  FileBody(const std::filesystem::path& file, std::uint64_t end);
  ~FileBody();
  FileBody(const FileBody&) = delete;
  FileBody& operator=(const FileBody&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  std::uint64_t end() const { return end_; }
  // Up to `most` bytes from `offset` on; 0 once `end` is reached or the file cannot be read.
  std::size_t Read(std::uint64_t offset, char* into, std::size_t most) const;

 private:
  int fd_ = -1;
  std::uint64_t end_;
};

}  // namespace glendrow::tools
