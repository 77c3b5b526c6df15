#pragma once
// Checks of the media files the app would download (bird and season icons, object photos, audio
// guides), fetched from the storage by the app's HTTP client at the addresses the stores build:
// missing files, sizes that differ from the feed's, files that do not decode, names the app's
// cache would refuse or mix up, and photos far larger than any screen shows.

#include <cstdint>
#include <string>
#include <vector>

#include "ContentSet.h"
#include "ContentSource.h"
#include "Finding.h"

namespace glendrow::tools {

struct MediaTotals {
  int files = 0;
  std::int64_t bytes = 0;
};

class MediaChecks {
 public:
  // A screen shows a photo at most this many pixels on its longer side; more than twice as many
  // is only download weight.
  static constexpr int screenLongSide = 1920;
  static constexpr int tooLargeFactor = 2;

  // Files are named as `source` knows them (paths for a folder). Cache names are made for the
  // address the app downloads from, `appBaseAddress` (by default the address the files are read
  // from here).
  static std::vector<Finding> Check(const ContentSet& set, FeedReader& reader, MediaTotals& totals,
                                    const ContentSource& source, const std::string& appBaseAddress = {});
};

}  // namespace glendrow::tools
