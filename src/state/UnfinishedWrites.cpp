#include "state/UnfinishedWrites.h"

#include <string>

#include "content/DataCaching.h"
#include "platform/services/storage/DurableFile.h"
#include "state/PhotoFiles.h"

namespace glendrow::state {

int UnfinishedWrites::Sweep(const std::filesystem::path& dataFolder, const std::filesystem::path& album,
                            std::filesystem::file_time_type runStart) {
  using platform::DurableFile;
  const std::filesystem::path photos = PhotoFiles::Folder();
  const std::filesystem::path cache = PhotoFiles::Folder() + std::string(content::DataCaching::cachingFolder);
  int removed = DurableFile::SweepLeftovers(dataFolder, runStart);
  removed += DurableFile::SweepLeftovers(photos, runStart, PhotoFiles::kEarlierTempNames);
  removed += DurableFile::SweepLeftovers(cache, runStart);
  removed += DurableFile::SweepLeftovers(album, runStart);
  return removed;
}

}  // namespace glendrow::state
