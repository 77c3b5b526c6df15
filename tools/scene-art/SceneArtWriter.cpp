/*
 * Paints the start pictures and the habitats as jobs on a queue and writes them as PNG files, with
 * a JSON file of hiding spots for each habitat. WriteSceneArt() adds the jobs, then runs them
 * together; a job that fails puts its name on a list shared under a mutex, from which the error
 * text is made. SceneArtFiles() gives the expected paths without painting anything, so its names
 * have to be kept in step with those the jobs write.
 */
#include "SceneArtWriter.h"

#include <cmath>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>

#include "HabitatPainter.h"
#include "ImageFiles.h"
#include "JobQueue.h"
#include "StartArtPainter.h"

namespace glendrow::art {

namespace {

namespace fs = std::filesystem;

// Fast zlib: the pictures are painted on every build that changes the painters.
constexpr int kPngLevel = 2;

// Written beside the target and renamed, so an interrupted build never leaves half a picture.
bool WriteFile(const fs::path& path, const std::string_view bytes) {
  // The result can be ignored because a missing folder makes the write below fail, and that is
  // reported.
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  fs::path part = path;
  // += extends the file name itself, giving "forest.png.part", where /= would name a child.
  // Different targets get different part files, so parallel jobs do not collide.
  part += ".part";
  {
    // The inner block closes the stream before the rename, since some platforms refuse to rename
    // an open file.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) return false;
  }
  std::error_code error;
  fs::rename(part, path, error);
  return !error;
}

bool WritePng(const fs::path& path, const sample::Image& image) {
  std::vector<std::uint8_t> bytes = sample::EncodePng(image, kPngLevel);
  // An empty result counts as a failed encoding, and the file on disk is left untouched.
  return !bytes.empty() && WriteFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string SpotsJson(std::string_view name, const HabitatArt& art) {
  nlohmann::json spots = nlohmann::json::array();
  for (const HidingSpot& spot : art.spots) {
    // Spots are rounded to the nearest whole pixel, so 1023.5 becomes 1024.
    spots.push_back({{"kind", spot.kind}, {"x", std::lround(spot.at.x)}, {"y", std::lround(spot.at.y)}});
  }
  nlohmann::json root = {{"picture", std::string(name) + ".png"},
                         {"width", art.picture.width()},
                         {"height", art.picture.height()},
                         {"spots", spots}};
  // The key is left out when there is no foreground. The name must be the one WriteHabitat() uses
  // for the file.
  if (art.foreground) root["foreground"] = std::string(name) + "_foreground.png";
  return root.dump(2) + "\n";
}

bool WriteHabitat(const fs::path& folder, const HabitatKind& kind, const SceneArtSizes& sizes) {
  HabitatArt art = kind.paint(sizes.habitatWidth, sizes.habitatHeight);
  std::string name(kind.name);
  // Stops at the first failure, and files already written stay in place.
  return WritePng(folder / (name + ".png"), art.picture) &&
         WriteFile(folder / (name + "_spots.json"), SpotsJson(name, art)) &&
         (!art.foreground || WritePng(folder / (name + "_foreground.png"), *art.foreground));
}

const char* Prefix(ArtLanguage language) {
  return language == ArtLanguage::Lithuanian ? "lt" : "en";
}

}  // namespace

std::vector<std::string> SceneArtFiles() {
  std::vector<std::string> files;
  for (const char* language : {"lt", "en"})
    files.push_back(std::string("start/") + language + "_background.png");
  for (const char* language : {"lt", "en"}) {
    files.push_back(std::string("start/") + language + "_background_popup.png");
  }
  for (const HabitatKind& kind : HabitatKinds()) {
    std::string stem = "habitats/" + std::string(kind.name);
    files.push_back(stem + ".png");
    files.push_back(stem + "_spots.json");
    if (kind.foreground) files.push_back(stem + "_foreground.png");
  }
  return files;
}

bool WriteSceneArt(const fs::path& folder, const SceneArtSizes& sizes, unsigned threads, std::string& error) {
  sample::JobQueue jobs(threads);
  std::mutex failedMutex;
  std::vector<std::string> failed;
  // Jobs run only in jobs.Run(), after add has returned, so what and job are copied into the
  // queued lambda. The mutex and the list outlive the run and are used by reference.
  auto add = [&](std::string what, std::function<bool()> job) {
    jobs.Add([&, what, job] {
      if (job()) return true;
      std::lock_guard lock(failedMutex);
      failed.push_back(what);
      return false;
    });
  };
  // The big habitats first, so the small pictures fill the gaps at the end.
  for (const HabitatKind& kind : HabitatKinds()) {
    // kind refers to an entry of the static table, and folder and sizes belong to the caller, so
    // references to them hold until the run ends.
    add(std::string(kind.name),
        [&folder, &kind, &sizes] { return WriteHabitat(folder / "habitats", kind, sizes); });
  }
  for (ArtLanguage language : {ArtLanguage::Lithuanian, ArtLanguage::English}) {
    std::string stem = (folder / "start" / Prefix(language)).string();
    // stem and language are local to one pass of the loop, so they are captured by value.
    add(stem + "_background.png", [stem, language, &sizes] {
      return WritePng(stem + "_background.png",
                      PaintStartBackground(language, sizes.backgroundWidth, sizes.backgroundHeight));
    });
    add(stem + "_background_popup.png", [stem, language, &sizes] {
      return WritePng(stem + "_background_popup.png",
                      PaintPopupArt(language, sizes.popupWidth, sizes.popupHeight));
    });
  }
  if (jobs.Run() == 0) return true;
  // A job adds its name before it returns false, so the list has an entry to show. Its front is
  // the failure recorded first, not the first job added, and any others go unnamed.
  error = "could not write " + failed.front() + " into " + folder.string();
  return false;
}

}  // namespace glendrow::art
