#pragma once
// The real sample content: birds of Lithuania, the four seasons, the four habitats of the mini games
// and routes at real bird-watching places, with texts in Lithuanian and English.

#include <cstdint>
#include <string>
#include <vector>

namespace glendrow::sample {

struct BilingualText {
  std::string lt;
  std::string en;
};

// How the stylised icon of a bird is drawn: colours as 0xRRGGBB, lengths as parts of the icon's size.
struct BirdLook {
  enum class Patch { None, Crown, Cheek, EyeStripe };
  std::uint32_t body, wing, head, belly, beak, legs;
  std::uint32_t patchColour = 0;
  Patch patch = Patch::None;
  double legLength = 0.1;
  double neckLength = 0.05;
  double beakLength = 0.08;
  double tailLength = 0.12;
  std::uint32_t tail = 0;  // 0: the wing's colour
};

struct BirdEntry {
  int id;
  BilingualText name;
  BilingualText description;
  BirdLook look;
};

struct SeasonEntry {
  int id;
  BilingualText name;
  BilingualText description;
};

struct HabitatEntry {
  int id;
  BilingualText name;
};

enum class GuideLanguages { Both, LithuanianOnly, EnglishOnly };

struct PlaceEntry {
  int id;
  BilingualText name;
  BilingualText description;
  double latitude;
  double longitude;
  int habitatId;
  int birdId;
  std::vector<int> seasonIds;
  int photoCount;
  GuideLanguages guides = GuideLanguages::Both;
};

struct RouteEntry {
  int id;
  BilingualText name;
  std::vector<PlaceEntry> places;
};

const std::vector<BirdEntry>& Birds();
const std::vector<SeasonEntry>& Seasons();
const std::vector<HabitatEntry>& Habitats();
const std::vector<RouteEntry>& Routes();

}  // namespace glendrow::sample
