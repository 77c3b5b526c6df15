#pragma once
// A feed decoded away from the main thread, as the steps that fill its store. Each step builds one
// record (a route with its objects, which request their media) and weighs as many records as it
// builds, so the main thread can take a bounded slice of steps each frame; `finish` runs after the
// last one.

#include <cstddef>
#include <functional>
#include <vector>

namespace glendrow::content {

struct FeedFill {
  struct Step {
    std::size_t weight = 1;
    std::function<void()> fill;
  };
  std::vector<Step> steps;
  std::function<void()> finish;
};

}  // namespace glendrow::content
