#pragma once
// One object (place to visit) of a route in the "routes" feed.

#include <cstdint>
#include <string>
#include <vector>

#include "content/ConventionalSignsIdJsonObject.h"
#include "content/MediaJsonObject.h"

namespace glendrow::content {

struct AttractionJsonObject {
  std::string name_lt;
  std::string name_en;
  std::string description_lt;
  std::string description_en;
  std::int32_t id = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  std::string updated_at;
  // The habitat's id in the "gamemaps" feed; the server's spelling is kept.
  std::int32_t enviroment_id = 0;
  // The bird's id in the "birds" feed.
  std::int32_t paukstis_id = 0;
  // The seasons that apply to the object.
  std::vector<ConventionalSignsIdJsonObject> sutartiniai_zenklais;
  // The object's photos, in display order.
  std::vector<MediaJsonObject> nuotraukos;
  // Audio guides; a record with an empty file_name when there is none.
  MediaJsonObject lt_audio;
  MediaJsonObject en_audio;

  bool operator==(const AttractionJsonObject&) const = default;
};

}  // namespace glendrow::content
