/*
 * Names, lists, opens and measures photo files. NewShotName writes a time into the name and
 * ParseShotName reads it back for List to sort by, so the two formats must change together. Names
 * already given out sit in one process-wide set, which NewShotName reads and extends under its
 * lock.
 */
#include "state/PhotoFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <tuple>

#include "platform/engine/FileTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Yield.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"

namespace glendrow::state {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "Screenshot";

using platform::Log;

// tm counts months from 0 and years from 1900, so month 4 of year 121 is written as 05-2021.
std::string FormatTime(const std::tm& t) {
  char text[96];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d-%02d-%02d-%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

// Names handed out this run, so two shots of one second differ before either file is written.
std::set<std::string>& HandedOut() {
  static std::set<std::string> names;
  return names;
}

struct ShotKey {
  long long time = 0;  // yyyyMMddHHmmss from the name, else the modification time in seconds
  int sequence = 0;    // 1 for the plain name, N for "-N"
  std::string name;
  // The sequence is compared as a number, so "-10" follows "-2"; the name settles what is still
  // equal.
  bool operator<(const ShotKey& other) const {
    return std::tie(time, sequence, name) < std::tie(other.time, other.sequence, other.name);
  }
};

// Fills the key only once the whole name has matched. The %n is not counted in sscanf's result, so
// six means every number was read, and used then marks where the suffix begins.
bool ParseShotName(const std::string& name, ShotKey& key) {
  int day, month, year, hour, minute, second, sequence = 1, used = 0;
  const std::string format = std::string(kPrefix) + "%2d-%2d-%4d-%2d-%2d-%2d%n";
  if (std::sscanf(name.c_str(), format.c_str(), &day, &month, &year, &hour, &minute, &second, &used) != 6)
    return false;
  std::string rest = name.substr(used);
  // Rebuilding the suffix from its number rejects forms that sscanf lets through, such as
  // "-02.png" or extra text after ".png".
  if (rest != ".png" && (std::sscanf(rest.c_str(), "-%d.png", &sequence) != 1 ||
                         rest != "-" + std::to_string(sequence) + ".png"))
    return false;
  // 07-05-2021-14-03-09 becomes 20210507140309, which needs the 64-bit arithmetic that 100LL
  // starts.
  key.time = ((((year * 100LL + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
  key.sequence = sequence;
  return true;
}

ShotKey KeyOf(const std::string& path) {
  ShotKey key;
  key.name = fs::path(path).filename().string();
  if (ParseShotName(key.name, key)) return key;
  std::error_code ec;
  // If the time cannot be read, the key keeps time 0 and the file sorts as the oldest.
  const auto written = fs::last_write_time(path, ec);
  if (!ec) {
    const auto system = platform::ToSystemTime(written);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Packed into the same local-time digits as a parsed name, so both kinds of file can be
    // compared.
    key.time =
        ((((local.tm_year + 1900) * 100LL + local.tm_mon + 1) * 100 + local.tm_mday) * 100 + local.tm_hour) *
            10000LL +
        local.tm_min * 100 + local.tm_sec;
  }
  return key;
}

}  // namespace

std::string PhotoFiles::Folder() {
  const platform::Files* files = platform::Files::Instance();
  return files ? files->persistentDataPath() : std::string(".");
}

std::string PhotoFiles::PathOf(const std::string& name) {
  return Folder() + "/" + name;
}

std::string PhotoFiles::PhotoName(const std::tm& localTime) {
  return kPrefix + FormatTime(localTime) + ".png";
}

std::string PhotoFiles::NewShotName(const std::string& folder, const std::tm& localTime) {
  static std::mutex lock;
  // Held from the search to the insert, so two threads cannot settle on the same name.
  std::lock_guard guard(lock);
  const std::string stem = kPrefix + FormatTime(localTime);
  std::string name = PhotoName(localTime);
  // The set holds bare names, whatever the folder, and nothing here removes them, so a deleted
  // photo's name is not reused in the same run. The third shot of a second finds the plain name
  // and "-2" taken and gets "-3".
  for (int n = 2; HandedOut().count(name) || platform::Files::Exists(folder + "/" + name); ++n)
    name = stem + "-" + std::to_string(n) + ".png";
  HandedOut().insert(name);
  return name;
}

std::vector<std::string> PhotoFiles::List(const std::string& folder) {
  std::vector<std::pair<ShotKey, std::string>> keyed;
  // Keys are built once per file, so sorting does not go back to the disk for each comparison.
  for (auto& path : platform::Files::List(folder + "/", kPattern)) keyed.emplace_back(KeyOf(path), path);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> paths;
  for (auto& [key, path] : keyed) paths.push_back(std::move(path));
  return paths;
}

bool PhotoFiles::Exists(const std::string& path) {
  return !path.empty() && platform::Files::Exists(path);
}

bool PhotoFiles::Delete(const std::string& path) {
  return platform::Files::Delete(path);
}

std::shared_ptr<platform::Texture> PhotoFiles::Open(const std::string& path) {
  std::shared_ptr<platform::Texture> texture;
  if (Exists(path)) {
    texture = platform::ImageCodec::OpenFile(path);
    if (!texture) Log::Error("photo could not be decoded - " + path);
  } else {
    Log::Error("File Doesnt Exist");
  }
  if (!texture) Log::Error("texture is null");
  return texture;
}

platform::Task PhotoFiles::WaitForFile(std::function<std::string()> path) {
  bool found = false;
  for (int counter = 0; !found && counter < kWaitForFileSeconds; ++counter) {
    found = Exists(path());
    // The wait follows the check even when the file was found, so the task lasts at least a
    // second. It also ends without an error when the file never appears, so the caller has to
    // check again.
    co_await platform::WaitForSeconds(1);
    Log::Information(std::to_string(counter) + " second");
  }
}

// A 4000 by 3000 photo gives size 784, left 2000 - 392 = 1608 and bottom 1500 - 392 = 1108; a 600
// by 400 one gives size 400, left 100 and bottom 0.
PixelSquare PhotoFiles::ThumbnailSquare(int width, int height) {
  const int size = std::max(0, std::min({kThumbnailSize, width, height}));
  return {width / 2 - size / 2, height / 2 - size / 2, size};
}

std::optional<platform::Rect> PhotoFiles::ThumbnailUv(int width, int height) {
  const PixelSquare square = ThumbnailSquare(width, height);
  // Also keeps a zero width or height from becoming a divisor below.
  if (square.size <= 0) return std::nullopt;
  const float w = float(width), h = float(height);
  return platform::Rect{square.left / w, square.bottom / h, square.size / w, square.size / h};
}

}  // namespace glendrow::state
