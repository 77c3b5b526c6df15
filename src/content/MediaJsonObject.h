#pragma once
// One media file (photo or audio guide) on the content server's storage, as a feed describes it.
// Its storage address is the storage base, then `id`, "/" and `file_name`; an empty `file_name` means
// there is no file. Time texts are kept opaque: only equality of `updated_at` matters.

#include <cstdint>
#include <string>

namespace glendrow::content {

struct MediaJsonObject {
  std::int32_t id = 0;
  std::string model_type;
  std::int32_t model_id = 0;
  std::string collection_name;
  std::string name;
  std::string file_name;
  std::string mime_type;
  std::string disk;
  std::int32_t size = 0;
  std::int32_t order_column = 0;
  std::string created_at;
  std::string updated_at;

  bool operator==(const MediaJsonObject&) const = default;
};

}  // namespace glendrow::content
