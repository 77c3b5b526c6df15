/*
 * Keeps one record per media file and takes it through two steps: Reserve fixes its id, names and
 * times, then Write or Adopt records the byte size and marks it as written. The index that Reserve
 * returns names the file in later calls. Records without that mark are left out of the totals and
 * appear as the empty record in JSON.
 */
#include "MediaStore.h"

#include <fstream>
#include <system_error>

#include "ServerTime.h"

namespace glendrow::sample {

MediaStore::MediaStore(std::filesystem::path storageFolder, std::uint64_t seed)
    : storage_(std::move(storageFolder)), seed_(seed) {}

std::size_t MediaStore::Reserve(std::string modelType, int modelId, std::string collection,
                                std::string fileName, std::string mimeType, int order) {
  MediaFile file;
  // Ids start at 1 while indexes start at 0, so the file at index 4 has id 5.
  file.id = static_cast<int>(files_.size()) + 1;
  file.modelType = std::move(modelType);
  file.modelId = modelId;
  file.collection = std::move(collection);
  file.fileName = std::move(fileName);
  file.mimeType = std::move(mimeType);
  file.order = order;
  file.createdAt = ServerTime(seed_, file.id);
  file.updatedAt = ServerTime(seed_ + 1, file.id + 7);
  // Growing the vector can move the records already in it, so no reservation may run beside a
  // write.
  files_.push_back(std::move(file));
  return files_.size() - 1;
}

std::filesystem::path MediaStore::PathOf(std::size_t index) const {
  // The id folder keeps files of the same name apart.
  return storage_ / std::to_string(files_[index].id) / files_[index].fileName;
}

bool MediaStore::Write(std::size_t index, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return false;
  std::filesystem::path path = PathOf(index);
  std::error_code error;
  // The error is not looked at here: without the folder the stream fails to open, and the test
  // after close reports it.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the last bytes, so a write error may show up only here; hence the test comes
  // after it.
  stream.close();
  if (!stream) return false;
  return Adopt(index);
}

bool MediaStore::Adopt(std::size_t index) {
  std::error_code error;
  auto size = std::filesystem::file_size(PathOf(index), error);
  if (error || size == 0) return false;
  files_[index].size = static_cast<std::int64_t>(size);
  files_[index].written = true;
  return true;
}

nlohmann::ordered_json MediaStore::Json(std::size_t index) const {
  const MediaFile& file = files_[index];
  if (!file.written) return EmptyJson();
  auto stem = std::filesystem::path(file.fileName).stem().string();
  return {{"id", file.id},
          {"model_type", file.modelType},
          {"model_id", file.modelId},
          {"collection_name", file.collection},
          {"name", stem},
          {"file_name", file.fileName},
          {"mime_type", file.mimeType},
          {"disk", "public"},
          {"size", file.size},
          {"order_column", file.order},
          {"created_at", file.createdAt},
          {"updated_at", file.updatedAt}};
}

// Carries the same keys as a full record, in the same order.
nlohmann::ordered_json MediaStore::EmptyJson() {
  return {{"id", 0},    {"model_type", ""},  {"model_id", 0},    {"collection_name", ""},
          {"name", ""}, {"file_name", ""},   {"mime_type", ""},  {"disk", ""},
          {"size", 0},  {"order_column", 0}, {"created_at", ""}, {"updated_at", ""}};
}

int MediaStore::WrittenCount(const std::string& collection) const {
  int count = 0;
  for (const MediaFile& file : files_) count += file.written && file.collection == collection ? 1 : 0;
  return count;
}

std::int64_t MediaStore::WrittenBytes() const {
  std::int64_t bytes = 0;
  for (const MediaFile& file : files_) bytes += file.written ? file.size : 0;
  return bytes;
}

}  // namespace glendrow::sample
