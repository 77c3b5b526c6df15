#pragma once
// A file's modification time as system time. C++20 has file_clock::to_sys; a standard library
// without it (libc++ 14, emscripten's) gets the same from the two clocks' present readings.

#include <chrono>
#include <filesystem>

namespace glendrow::platform {

template <class FileTime = std::filesystem::file_time_type>
std::chrono::system_clock::time_point ToSystemTime(FileTime written) {
  using std::chrono::system_clock;
  if constexpr (requires { FileTime::clock::to_sys(written); }) {
    return std::chrono::time_point_cast<system_clock::duration>(FileTime::clock::to_sys(written));
  } else {
    const auto age = FileTime::clock::now() - written;
    return system_clock::now() - std::chrono::duration_cast<system_clock::duration>(age);
  }
}

}  // namespace glendrow::platform
