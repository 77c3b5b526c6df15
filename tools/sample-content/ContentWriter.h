#pragma once
// The parts both kinds of content share: the output folder, the media store, the queue of slow
// jobs, the bird and season icons, the photo jobs and the feed files.
//
// Layout of the output folder:
//   OUT/api/v1/<endpoint>.json        {"data": [...]} for birds, routes, conventional-signs, gamemaps
//   OUT/storage/<media id>/<file>     every media file the feeds name
//   OUT/walk.gpx                      the real sample content only: a walk along its first route

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Catalogue.h"
#include "Image.h"
#include "JobQueue.h"
#include "MediaStore.h"

namespace glendrow::sample {

class ContentWriter {
 public:
  ContentWriter(std::filesystem::path out, std::uint64_t seed);

  // Removes what an earlier run left in api/ and storage/ (nothing else in OUT) and makes the folders.
  bool Prepare();
  MediaStore& media() { return media_; }
  const MediaStore& media() const { return media_; }
  JobQueue& jobs() { return jobs_; }
  std::uint64_t seed() const { return seed_; }
  // A folder inside OUT for throw-away files; removed by Finish.
  std::filesystem::path scratch() const { return out_ / ".scratch"; }

  std::vector<std::size_t> QueueBirdIcons(const std::vector<BirdEntry>& birds);
  std::vector<std::size_t> QueueSeasonIcons(const std::vector<SeasonEntry>& seasons);
  std::size_t QueuePhoto(const PlaceEntry& place, int order, std::function<Image()> paint);

  bool WriteFeed(const std::string& endpoint, const nlohmann::ordered_json& data);
  // A file at `relative` inside OUT, replaced whole; `what` names it in the error.
  bool WriteText(const std::filesystem::path& relative, const std::string& text, const std::string& what);
  // Runs the queued jobs; false (with the error set) when any failed.
  bool RunJobs();
  void Finish();

  const std::string& error() const { return error_; }
  std::int64_t feedBytes() const { return feedBytes_; }

 private:
  std::filesystem::path out_;
  std::uint64_t seed_;
  MediaStore media_;
  JobQueue jobs_;
  std::string error_;
  std::int64_t feedBytes_ = 0;
};

}  // namespace glendrow::sample
