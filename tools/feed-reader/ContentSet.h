#pragma once
// A content set as the app would hold it after a sync: each feed's body, its decoded records
// (when the body decodes) and the four stores filled from them. Feeds that could not be fetched
// or decoded are listed, and their stores stay empty.

#include <optional>
#include <string>
#include <vector>

#include "FeedReader.h"
#include "content/BirdsJsonObject.h"
#include "content/ContentStores.h"
#include "content/EnvironmentsJsonObject.h"
#include "content/RouteJsonObject.h"
#include "content/SeasonsJsonObject.h"

namespace glendrow::tools {

class ContentSet {
 public:
  // Fetches and decodes every feed of the reader's server.
  static ContentSet Read(FeedReader& reader);

  std::vector<FeedBody> bodies;
  std::vector<std::string> unfetched;    // endpoints whose feed did not arrive
  std::vector<std::string> undecodable;  // endpoints whose body does not decode
  std::optional<content::BirdsJsonRoot> birds;
  std::optional<content::RoutesJsonRoot> routes;
  std::optional<content::SeasonsJsonRoot> seasons;
  std::optional<content::EnvironmentsJsonRoot> environments;
  content::ContentStores stores;
};

}  // namespace glendrow::tools
