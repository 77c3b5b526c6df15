#pragma once
// The response cache: feed bodies as text and media files as bytes under the persistent data
// folder P. Paths are plain concatenations, P + "/caching" + name (+ ".json" for text), so a feed
// name such as "birds" lands directly in P as cachingbirds.json while a media name such as
// "/photo.jpg" lands inside the folder P/caching. Text lookups fall back to the asset folder B.
//
// Media names come from the content feed and may hold any text, so every operation that touches
// the disk first checks that its path stays in P or P/caching; a name that would leave them (or
// that holds a NUL) is refused with an error line and treated as no data or a failed write.
// P is read from the file service at each call, so the one cache follows the folders in use.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glendrow::platform {
class DurableWriter;
class PendingWrite;
}  // namespace glendrow::platform

namespace glendrow::content {

class DataCaching {
 public:
  static constexpr std::string_view cachingFolder = "/caching";

  static DataCaching& Instance();

  // The path a byte-form name maps to; a path only, nothing is tested or touched.
  std::string GetCachedFilePath(const std::string& filename) const;
  bool DoesDataExists(const std::string& filename) const;
  // Both forms replace any earlier file and report whether the write succeeded.
  bool AddToCache(const std::string& filename, const std::string& content);
  bool AddToCache(const std::string& filename, std::span<const std::uint8_t> content);
  // The text form written and synced on `writer`'s thread, so a large feed body costs the frame
  // nothing; the write's result, or none for a name that cannot be stored (logged).
  std::shared_ptr<const platform::PendingWrite> AddToCache(const std::string& filename, std::string content,
                                                           platform::DurableWriter& writer);
  // The cached text, else the asset copy, else empty text.
  std::string GetDataFromCache(const std::string& filename) const;
  // The path to write a byte-form file to, its folder made; empty (with an error line) for a
  // name that cannot be stored.
  std::optional<std::string> PathToStore(const std::string& filename);
  // The size of a byte-form file, or empty when there is none.
  std::optional<std::int64_t> CachedFileSize(const std::string& filename) const;
  // Why media files cannot be kept now (the cache folder cannot be made or written, with the
  // system's reason), or empty text when they can.
  std::string StorageProblem() const;
  // Deletes a byte-form file; a missing file counts as removed.
  bool RemoveFromCache(const std::string& filename);

 private:
  DataCaching();
  // The full path of a byte-form (no suffix) or text-form (".json") name, when it is safe to
  // touch; SafePath also logs a refusal.
  static std::optional<std::string> PathFor(const std::string& filename, std::string_view suffix);
  static std::optional<std::string> SafePath(const std::string& filename, std::string_view suffix);
  static bool MakeFolderFor(const std::string& path);
  // The durable write of a cache file, its failure logged with the reason.
  static bool Store(const std::string& path, std::string_view content);
};

}  // namespace glendrow::content
