#pragma once
// One thing wrong with a content set: the feed, the record it concerns, a short check name
// that machines can match on, and what is wrong in words.

#include <string>

namespace glendrow::tools {

enum class Severity { Error, Warning };

struct Finding {
  Severity severity = Severity::Error;
  std::string feed;    // endpoint name
  std::string record;  // "object 101", "bird 3", "-" for the whole feed
  std::string check;   // "unknown-bird", "media-size", ...
  std::string message;
};

}  // namespace glendrow::tools
