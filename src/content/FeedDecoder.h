#pragma once
// Turns a feed body into its root record. Never throws: a body that cannot be decoded gives no value,
// and the caller leaves the feed not received.
//
// Reading rules, shared by every record:
// - each field is read from the key of the same name; other keys are ignored;
// - a missing key or a null value leaves the field at its default (0, empty text, empty list,
//   a record of defaults), so a body without "data" or with "data": null is an empty feed;
// - an integer field takes a JSON number with an integral value in the 32-bit signed range (5 and 5.0
//   both read as 5); a fraction or a value out of range makes the body undecodable;
// - a number field (64-bit float) takes any JSON number, integers included, since servers write 54 as
//   often as 54.0;
// - any other type mismatch (text for a number, object for a list, number for a record, ...) makes the
//   body undecodable, as does a body that is not JSON, is not an object, holds invalid UTF-8 or is
//   nested deeper than any feed can be.

#include <optional>
#include <string_view>

#include "content/BirdsJsonObject.h"
#include "content/EnvironmentsJsonObject.h"
#include "content/RouteJsonObject.h"
#include "content/SeasonsJsonObject.h"

namespace glendrow::content {

class FeedDecoder {
 public:
  // Containers nested deeper than this reject the body; real feeds nest about seven levels.
  static constexpr int maxDepth = 64;

  static std::optional<BirdsJsonRoot> DecodeBirds(std::string_view body);
  static std::optional<RoutesJsonRoot> DecodeRoutes(std::string_view body);
  static std::optional<SeasonsJsonRoot> DecodeSeasons(std::string_view body);
  static std::optional<EnvironmentsJsonRoot> DecodeEnvironments(std::string_view body);
};

}  // namespace glendrow::content
