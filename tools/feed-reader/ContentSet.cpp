#include "ContentSet.h"

#include "content/FeedDecoder.h"
#include "platform/engine/Log.h"

namespace glendrow::tools {
namespace {

using content::FeedDecoder;

template <class Root>
void Decode(ContentSet& set, const FeedBody& body, std::optional<Root>& root,
            std::optional<Root> (*decode)(std::string_view, FeedDecoder::Data)) {
  if (body.error) {
    set.unfetched.push_back(body.endpoint);
    return;
  }
  // The app reads a mistyped value as its default and goes on; for the people who keep the content
  // it is a fault of the feed, told as for a body that does not decode at all.
  platform::LogCapture warnings;
  root = decode(body.text, FeedDecoder::Data::MayBeMissing);
  if (root && warnings.Contains("Feed value ")) root.reset();
  if (!root) set.undecodable.push_back(body.endpoint);
}

void Fill(ContentSet& set) {
  if (set.birds)
    for (const auto& bird : set.birds->data) set.stores.birds.updateBirdData(bird);
  if (set.seasons)
    for (const auto& season : set.seasons->data) set.stores.seasons.updateSeasonData(season);
  if (set.environments)
    for (const auto& environment : set.environments->data)
      set.stores.environments.updateEnvironmentData(environment);
  if (set.routes)
    for (const auto& route : set.routes->data) set.stores.routes.updateRouteData(route);
}

}  // namespace

ContentSet ContentSet::Read(FeedReader& reader) {
  ContentSet set;
  set.bodies = reader.FetchFeeds();
  Decode(set, set.bodies[0], set.birds, &FeedDecoder::DecodeBirds);
  Decode(set, set.bodies[1], set.routes, &FeedDecoder::DecodeRoutes);
  Decode(set, set.bodies[2], set.seasons, &FeedDecoder::DecodeSeasons);
  Decode(set, set.bodies[3], set.environments, &FeedDecoder::DecodeEnvironments);
  Fill(set);
  return set;
}

}  // namespace glendrow::tools
