/*
 * Prepares the output folder, queues the image jobs and writes the feed files. The queue methods
 * reserve a media entry at once and return its index, while painting and encoding wait for
 * RunJobs. Prepare has to come first, because WriteText does not create folders, and Finish comes
 * last. Failures leave a message in error_, where a later one replaces an earlier one.
 */
#include "ContentWriter.h"

#include <fstream>
#include <system_error>

#include "BirdIconPainter.h"
#include "ImageFiles.h"
#include "SeasonIconPainter.h"
#include "Slug.h"

namespace glendrow::sample {

namespace {

constexpr int kBirdIconSize = 512;
constexpr int kSeasonIconSize = 256;
constexpr int kJpegQuality = 85;

}  // namespace

// The store's path is built from out_, as the parameter has been moved from by then; this relies
// on out_ being declared before media_.
ContentWriter::ContentWriter(std::filesystem::path out, std::uint64_t seed)
    : out_(std::move(out)), seed_(seed), media_(out_ / "storage", seed) {}

bool ContentWriter::Prepare() {
  std::error_code error;
  // The scratch folder goes too, in case an earlier run ended before Finish. Removing a folder
  // that does not exist is no error, so a first run passes.
  for (const char* folder : {"api", "storage", ".scratch"}) std::filesystem::remove_all(out_ / folder, error);
  std::filesystem::create_directories(out_ / "api" / "v1", error);
  std::filesystem::create_directories(out_ / "storage", error);
  if (error) error_ = "cannot create " + (out_ / "api" / "v1").string() + ": " + error.message();
  return !error;
}

std::vector<std::size_t> ContentWriter::QueueBirdIcons(const std::vector<BirdEntry>& birds) {
  std::vector<std::size_t> icons;
  for (const BirdEntry& bird : birds) {
    std::size_t file = media_.Reserve("bird", bird.id, "visual", Slug(bird.name.lt) + ".png", "image/png", 1);
    icons.push_back(file);
    // The look is copied into the job, but the job also holds this, so the writer must stay at the
    // same address until RunJobs is done.
    jobs_.Add([this, file, look = bird.look] {
      return media_.Write(file, EncodePng(PaintBirdIcon(look, kBirdIconSize)));
    });
  }
  return icons;
}

std::vector<std::size_t> ContentWriter::QueueSeasonIcons(const std::vector<SeasonEntry>& seasons) {
  std::vector<std::size_t> icons;
  for (const SeasonEntry& season : seasons) {
    std::size_t file =
        media_.Reserve("conventional_sign", season.id, "icon", Slug(season.name.lt) + ".png", "image/png", 1);
    icons.push_back(file);
    jobs_.Add([this, file, id = season.id] {
      return media_.Write(file, EncodePng(PaintSeasonIcon(id, kSeasonIconSize)));
    });
  }
  return icons;
}

// The paint function runs only inside RunJobs, so whatever it refers to must live until then.
std::size_t ContentWriter::QueuePhoto(const PlaceEntry& place, int order, std::function<Image()> paint) {
  std::string name = Slug(place.name.en) + "-" + std::to_string(order) + ".jpg";
  std::size_t file = media_.Reserve("route_object", place.id, "nuotraukos", name, "image/jpeg", order);
  jobs_.Add([this, file, paint = std::move(paint)] {
    return media_.Write(file, EncodeJpeg(paint(), kJpegQuality));
  });
  return file;
}

bool ContentWriter::WriteFeed(const std::string& endpoint, const nlohmann::ordered_json& data) {
  nlohmann::ordered_json body = {{"data", data}};
  std::string text = body.dump(2) + "\n";
  if (!WriteText(std::filesystem::path("api") / "v1" / (endpoint + ".json"), text,
                 "the " + endpoint + " feed"))
    return false;
  feedBytes_ += static_cast<std::int64_t>(text.size());
  return true;
}

bool ContentWriter::WriteText(const std::filesystem::path& relative, const std::string& text,
                              const std::string& what) {
  std::ofstream stream(out_ / relative, std::ios::binary | std::ios::trunc);
  stream << text;
  // Closing flushes the buffer, so a full disk shows up in the check below.
  stream.close();
  if (!stream) error_ = "cannot write " + what;
  return static_cast<bool>(stream);
}

bool ContentWriter::RunJobs() {
  int failures = jobs_.Run();
  if (failures > 0) error_ = std::to_string(failures) + " media files could not be made";
  return failures == 0;
}

void ContentWriter::Finish() {
  std::error_code error;
  std::filesystem::remove_all(scratch(), error);
}

}  // namespace glendrow::sample
