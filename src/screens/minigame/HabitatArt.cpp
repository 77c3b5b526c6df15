/*
 * Turns a habitat's JSON description into picture paths, a size and spot positions. Load finds and
 * reads the file and Parse checks it, so a caller gets either a usable description or nothing,
 * with a single error line for every kind of failure.
 */
#include "screens/minigame/HabitatArt.h"

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/JsonDocument.h"

namespace glendrow::screens {
namespace {

namespace fs = std::filesystem;
using platform::JsonValue;

constexpr const char* kFolder = "habitats";

std::optional<HabitatArt> Parse(const JsonValue& root, const fs::path& folder) {
  const std::optional<std::string> picture = root.Text("picture");
  const std::optional<double> width = root.Number("width"), height = root.Number("height");
  // Zero or negative sides are refused, as the scene derives its camera view and pan limits from
  // this size.
  if (!picture || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  HabitatArt art;
  art.picture = (folder / *picture).string();
  art.size = {float(*width), float(*height)};
  if (auto foreground = root.Text("foreground")) art.foreground = (folder / *foreground).string();
  for (const JsonValue& spot : root.Elements("spots")) {
    const std::optional<double> x = spot.Number("x"), y = spot.Number("y");
    // A spot lacking either coordinate is dropped and the others are kept, so the list may end up
    // empty.
    if (x && y) art.spots.push_back({float(*x), float(*y)});
  }
  return art;
}

}  // namespace

std::optional<HabitatArt> HabitatArt::Load(const std::string& name) {
  const platform::Files* files = platform::Files::Instance();
  // Without a Files instance the path is the relative "habitats".
  const fs::path folder = fs::path(files ? files->assetPath() : std::string()) / kFolder;
  const fs::path file = folder / (name + "_spots.json");
  const std::optional<std::string> text = platform::Files::ReadText(file.string());
  platform::JsonDocument document;
  std::optional<HabitatArt> art;
  if (text && document.Parse(*text)) art = Parse(document.value(), folder);
  if (!art) platform::Log::Error("Habitat art missing or unreadable: " + file.string());
  return art;
}

bool HabitatArt::Arrived() {
  const platform::Files* files = platform::Files::Instance();
  // With no Files instance there is nothing to wait for, so this answers true.
  return files == nullptr || files->AssetsArrived(kFolder);
}

}  // namespace glendrow::screens
