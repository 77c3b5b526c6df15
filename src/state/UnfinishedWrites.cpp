#include "state/UnfinishedWrites.h"

#include <array>
#include <string>
#include <string_view>

#include "content/DataCaching.h"
#include "platform/services/storage/DurableFile.h"
#include "state/PhotoFiles.h"

namespace glendrow::state {
namespace {

// The temp names earlier versions gave the preference file and the feed caches; a media file in
// the cache folder may itself end in ".tmp", so that folder is swept of the current naming only.
constexpr std::array<std::string_view, 1> kEarlierPreferenceTemps = {"preferences.json.tmp"};
constexpr std::array<std::string_view, 3> kEarlierPhotoFolderTemps = {
    PhotoFiles::kEarlierTempNames[0], PhotoFiles::kEarlierTempNames[1], "caching*.json.tmp"};

}  // namespace

int UnfinishedWrites::Sweep(const std::filesystem::path& dataFolder, const std::filesystem::path& album,
                            std::filesystem::file_time_type runStart) {
  using platform::DurableFile;
  const std::filesystem::path photos = PhotoFiles::Folder();
  const std::filesystem::path cache = PhotoFiles::Folder() + std::string(content::DataCaching::cachingFolder);
  int removed = DurableFile::SweepLeftovers(dataFolder, runStart, kEarlierPreferenceTemps);
  removed += DurableFile::SweepLeftovers(photos, runStart, kEarlierPhotoFolderTemps);
  removed += DurableFile::SweepLeftovers(cache, runStart);
  removed += DurableFile::SweepLeftovers(album, runStart, PhotoFiles::kEarlierTempNames);
  return removed;
}

}  // namespace glendrow::state
