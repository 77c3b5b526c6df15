#pragma once
// The media files of the generated content: hands out the media ids, writes each file to
// storage/<id>/<file name> and describes it as the feeds' media record, with its real byte size.
//
// All files are reserved first (one thread); writing them may then run on many threads, each on
// its own file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace glendrow::sample {

struct MediaFile {
  int id = 0;
  std::string modelType;
  int modelId = 0;
  std::string collection;
  std::string fileName;
  std::string mimeType;
  int order = 1;
  std::string createdAt;
  std::string updatedAt;
  std::int64_t size = 0;
  bool written = false;
};

class MediaStore {
 public:
  MediaStore(std::filesystem::path storageFolder, std::uint64_t seed);

  std::size_t Reserve(std::string modelType, int modelId, std::string collection, std::string fileName,
                      std::string mimeType, int order);
  std::filesystem::path PathOf(std::size_t index) const;
  bool Write(std::size_t index, const std::vector<std::uint8_t>& bytes);
  // For a file another program has put at PathOf(index): takes its size from the disk.
  bool Adopt(std::size_t index);

  const MediaFile& at(std::size_t index) const { return files_[index]; }
  // The feed's media record; a file that was never written gives the empty record.
  nlohmann::ordered_json Json(std::size_t index) const;
  static nlohmann::ordered_json EmptyJson();

  int WrittenCount(const std::string& collection) const;
  std::int64_t WrittenBytes() const;

 private:
  std::filesystem::path storage_;
  std::uint64_t seed_;
  std::vector<MediaFile> files_;
};

}  // namespace glendrow::sample
