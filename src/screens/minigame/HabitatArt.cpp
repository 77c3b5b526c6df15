#include "screens/minigame/HabitatArt.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/storage/Files.h"

namespace glendrow::screens {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool Positive(const json& value) {
  return value.is_number() && value.get<double>() > 0;
}

std::optional<HabitatArt> Parse(const json& root, const fs::path& folder) {
  if (!root.is_object() || !root.value("picture", json()).is_string() ||
      !Positive(root.value("width", json())) || !Positive(root.value("height", json())))
    return std::nullopt;
  HabitatArt art;
  art.picture = (folder / root["picture"].get<std::string>()).string();
  art.size = {root["width"].get<float>(), root["height"].get<float>()};
  if (root.value("foreground", json()).is_string())
    art.foreground = (folder / root["foreground"].get<std::string>()).string();
  for (const json& spot : root.value("spots", json::array())) {
    if (!spot.is_object() || !spot.value("x", json()).is_number() || !spot.value("y", json()).is_number())
      continue;
    art.spots.push_back({spot["x"].get<float>(), spot["y"].get<float>()});
  }
  return art;
}

}  // namespace

std::optional<HabitatArt> HabitatArt::Load(const std::string& name) {
  const platform::Files* files = platform::Files::Instance();
  const fs::path folder = fs::path(files ? files->assetPath() : std::string()) / "habitats";
  const fs::path file = folder / (name + "_spots.json");
  const std::optional<std::string> text = platform::Files::ReadText(file.string());
  const json root = text ? json::parse(*text, nullptr, false) : json();
  std::optional<HabitatArt> art = Parse(root, folder);
  if (!art) platform::Log::Error("Habitat art missing or unreadable: " + file.string());
  return art;
}

}  // namespace glendrow::screens
