/*
 * Generates a set of test content whose size comes from the options: routes with places, photos,
 * audio guides, icons and the feeds that list them. Routes are built and their media files queued
 * first, the writer's jobs then make the files, and the feeds are written last. The base
 * landscapes are painted earlier, in a job queue of their own, because the photo jobs copy them.
 * `media` runs parallel to `routes`: media[r][o] holds the files of routes[r].places[o].
 */
#include "SampleContent.h"

#include <algorithm>
#include <memory>

#include "ContentWriter.h"
#include "Feeds.h"
#include "LandscapePainter.h"
#include "Rng.h"
#include "Summary.h"
#include "ToneWav.h"

namespace glendrow::sample {

namespace {

constexpr int kHabitats = 4;
constexpr int kVariantsPerHabitat = 2;

std::vector<RouteEntry> MakeRoutes(const LargeOptions& options) {
  std::vector<RouteEntry> routes;
  Rng rng(Rng::Mix(options.seed, 0x10a7e5));
  const auto& birds = Birds();
  for (int i = 0; i < options.objects; ++i) {
    // True for i = 0, so routes.back() below has a route to refer to; with 25 objects per route, i
    // = 25 opens route 2.
    if (i % options.objectsPerRoute == 0) {
      int id = static_cast<int>(routes.size()) + 1;
      routes.push_back({id, {"Maršrutas " + std::to_string(id), "Route " + std::to_string(id)}, {}});
    }
    int id = 1000 + i + 1;
    std::string number = std::to_string(id), route = std::to_string(routes.back().id);
    int season = 1 + i % 4;
    // The season and the one after it, wrapping round: season 4 gives {4, 1}, which the sort turns
    // into {1, 4}.
    std::vector<int> seasons = {season, 1 + (season % 4)};
    std::sort(seasons.begin(), seasons.end());
    routes.back().places.push_back(
        {id,
         {"Objektas " + number, "Object " + number},
         {"Sugeneruotas bandomasis objektas " + number + " maršrute " + route + ".",
          "Generated test object " + number + " on route " + route + "."},
         rng.Range(54.0, 56.3),
         rng.Range(21.0, 26.5),
         1 + i % kHabitats,
         birds[static_cast<std::size_t>(i) % birds.size()].id,
         seasons,
         options.photosPerObject});
  }
  return routes;
}

// Painting is the slow part, so a few landscapes are painted once and every photo is a copy of one
// with its own far-off birds, which keeps each file's bytes distinct.
std::vector<std::shared_ptr<const Image>> PaintVariations(const LargeOptions& options) {
  LandscapePainter painter(options.photoSize.width, options.photoSize.height);
  std::vector<std::shared_ptr<const Image>> variations(kHabitats * kVariantsPerHabitat);
  JobQueue jobs;
  for (std::size_t v = 0; v < variations.size(); ++v) {
    // v is copied because the loop changes it. The locals used by reference stay valid because Run
    // returns only when the jobs are done, and each job fills its own slot.
    jobs.Add([&, v] {
      int habitat = 1 + static_cast<int>(v) / kVariantsPerHabitat;
      variations[v] = std::make_shared<const Image>(painter.Paint(habitat, Rng::Mix(options.seed, v)));
      return true;
    });
  }
  jobs.Run();
  return variations;
}

void QueuePhotos(ContentWriter& writer, const LargeOptions& options, const std::vector<RouteEntry>& routes,
                 std::vector<std::vector<ObjectMedia>>& media) {
  auto variations = PaintVariations(options);
  LandscapePainter painter(options.photoSize.width, options.photoSize.height);
  for (std::size_t r = 0; r < routes.size(); ++r) {
    for (std::size_t o = 0; o < routes[r].places.size(); ++o) {
      const PlaceEntry& place = routes[r].places[o];
      for (int order = 1; order <= place.photoCount; ++order) {
        // Photos alternate between the habitat's two landscapes: habitat 3 has slots 4 and 5, so
        // photo 1 copies slot 5 and photo 2 slot 4.
        auto base = variations[(place.habitatId - 1) * kVariantsPerHabitat + order % kVariantsPerHabitat];
        std::uint64_t seed = Rng::Mix(Rng::Mix(options.seed, place.id), order);
        // The captured shared pointer keeps the landscape alive after `variations` is gone. Jobs
        // share that picture, so each copies it before drawing on it.
        media[r][o].photos.push_back(writer.QueuePhoto(place, order, [base, painter, seed] {
          Image photo = *base;
          painter.AddDistantBirds(photo, seed);
          return photo;
        }));
      }
    }
  }
}

void QueueAudio(ContentWriter& writer, const LargeOptions& options, const std::vector<RouteEntry>& routes,
                std::vector<std::vector<ObjectMedia>>& media) {
  // An object has two voices, so more files than this would repeat a guide. The cap also keeps
  // pairs at or below the object count, so no two pairs land on the same object.
  int files = std::min(options.audioFiles, 2 * options.objects);
  int pairs = (files + 1) / 2;
  for (int k = 0; k < files; ++k) {
    // Guides go in pairs (Lithuanian, English) to objects spread evenly over all of them.
    int object = static_cast<int>(static_cast<long long>(k / 2) * options.objects / std::max(pairs, 1));
    std::size_t r = static_cast<std::size_t>(object / options.objectsPerRoute);
    std::size_t o = static_cast<std::size_t>(object % options.objectsPerRoute);
    const PlaceEntry& place = routes[r].places[o];
    std::string voice = k % 2 == 0 ? "lt" : "en";
    std::string name = "object-" + std::to_string(place.id) + "-" + voice + ".wav";
    std::size_t file =
        writer.media().Reserve("route_object", place.id, voice + "_audio", name, "audio/wav", 1);
    (voice == "lt" ? media[r][o].lithuanianGuide : media[r][o].englishGuide) = file;
    double frequency = 220.0 + (k * 37) % 600;
    writer.jobs().Add([&writer, file, frequency, seconds = options.audioSeconds] {
      return writer.media().Write(file, ToneWav(seconds, frequency));
    });
  }
}

}  // namespace

int GenerateLargeContent(const LargeOptions& options) {
  // objectsPerRoute is a divisor later on, so zero has to stop here.
  if (options.objects < 1 || options.objectsPerRoute < 1 || options.photosPerObject < 0 ||
      options.audioFiles < 0 || options.audioSeconds <= 0) {
    return Fail("the counts must be positive");
  }
  ContentWriter writer(options.out, options.seed);
  if (!writer.Prepare()) return Fail(writer.error());
  std::vector<RouteEntry> routes = MakeRoutes(options);
  auto birdIcons = writer.QueueBirdIcons(Birds());
  auto seasonIcons = writer.QueueSeasonIcons(Seasons());
  std::vector<std::vector<ObjectMedia>> media;
  // Sized to match the routes before queueing, since both queue functions index into media
  // directly.
  for (const RouteEntry& route : routes) media.emplace_back(route.places.size());
  QueuePhotos(writer, options, routes, media);
  QueueAudio(writer, options, routes, media);
  bool made = writer.RunJobs();
  writer.Finish();
  if (!made) return Fail(writer.error());
  // The feeds have to wait for the jobs: a media record stays empty until its file is written.
  Feeds feeds(writer.media(), options.seed);
  if (!writer.WriteFeed("birds", feeds.Birds(Birds(), birdIcons)) ||
      !writer.WriteFeed("routes", feeds.Routes(routes, media)) ||
      !writer.WriteFeed("conventional-signs", feeds.Seasons(Seasons(), seasonIcons)) ||
      !writer.WriteFeed("gamemaps", Feeds::Habitats(Habitats()))) {
    return Fail(writer.error());
  }
  PrintSummary(writer,
               {static_cast<int>(Birds().size()), static_cast<int>(Seasons().size()),
                static_cast<int>(Habitats().size()), static_cast<int>(routes.size()), options.objects},
               options.out);
  return 0;
}

}  // namespace glendrow::sample
