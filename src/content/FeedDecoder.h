#pragma once
// Turns a feed body into its root record. Never throws: a body that cannot be decoded gives no value,
// and the caller leaves the feed not received.
//
// A body decodes when it is JSON (valid UTF-8) and an object whose "data" is a list, null or missing
// (both an empty feed). Inside it, every record is read by the same rules:
// - each field is read from the key of the same name; other keys are ignored, however deep;
// - a missing key or a null value leaves the field at its default (0, empty text, empty list,
//   a record of defaults);
// - an integer field takes a JSON number with an integral value in the 32-bit signed range (5 and 5.0
//   both read as 5); a number field (64-bit float) takes any JSON number;
// - a value that does not fit its field (a text for a number, an id beyond 32 bits, a fraction, a
//   number for a record, ...) leaves that field at its default with a warning naming where it is,
//   so one mistyped value never costs the other fields or records.

#include <optional>
#include <string_view>

#include "content/BirdsJsonObject.h"
#include "content/EnvironmentsJsonObject.h"
#include "content/RouteJsonObject.h"
#include "content/SeasonsJsonObject.h"

namespace glendrow::content {

class FeedDecoder {
 public:
  // Required: a body without a "data" list (a portal's {"status": "ok"}) is not the feed either;
  // what may replace a cached feed is checked this way.
  enum class Data { MayBeMissing, Required };

  static std::optional<BirdsJsonRoot> DecodeBirds(std::string_view body, Data data = Data::MayBeMissing);
  static std::optional<RoutesJsonRoot> DecodeRoutes(std::string_view body, Data data = Data::MayBeMissing);
  static std::optional<SeasonsJsonRoot> DecodeSeasons(std::string_view body, Data data = Data::MayBeMissing);
  static std::optional<EnvironmentsJsonRoot> DecodeEnvironments(std::string_view body,
                                                                Data data = Data::MayBeMissing);
};

}  // namespace glendrow::content
