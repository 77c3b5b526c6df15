#pragma once
// What writes cut short by a kill or a power cut leave behind: temp files of the durable write's
// own naming (and the temp names earlier versions gave photos, the preference file and the feed
// caches) in the data folder, the persistent data folder, its cache folder and the pictures album. Sweep
// removes those older than the run at start, before anything of this run writes; a file of any other name is
// never touched.

#include <filesystem>

namespace glendrow::state {

class UnfinishedWrites {
 public:
  // The persistent data folder is the file service's; answers how many files went.
  static int Sweep(const std::filesystem::path& dataFolder, const std::filesystem::path& album,
                   std::filesystem::file_time_type runStart);
};

}  // namespace glendrow::state
