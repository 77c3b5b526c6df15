#include "platform/services/storage/AssetArrival.h"

namespace glendrow::platform {

void AssetArrival::Expect(std::string path) {
  coming_.insert(std::move(path));
}

void AssetArrival::Arrive(std::string_view path) {
  if (const auto it = coming_.find(path); it != coming_.end()) coming_.erase(it);
}

bool AssetArrival::Arrived(std::string_view path) const {
  if (path.empty()) return coming_.empty();
  if (coming_.contains(path)) return false;
  // The folder's files sort together right after "path/": only the first one needs a look.
  const std::string folder = std::string(path) + '/';
  const auto next = coming_.lower_bound(folder);
  return next == coming_.end() || !next->starts_with(folder);
}

}  // namespace glendrow::platform
