#pragma once
// Whether the objects list shows the nearest objects first or the route's own order; the
// visitor's choice is remembered in the preference store under "objects_nearest_first" (1 or 0,
// like the progress keys), so it holds for every route and the next run. Route order until chosen.

#include <string_view>

namespace glendrow::state {

class ObjectsListOrder {
 public:
  static constexpr std::string_view objectsNearestFirstKey = "objects_nearest_first";

  // Reads the remembered choice from the store of the run (route order without one).
  ObjectsListOrder();

  bool nearestFirst() const { return nearestFirst_; }
  // Remembers the choice and saves the store at once: a toggle is rare and must not be lost.
  void SetNearestFirst(bool nearestFirst);
  void Toggle() { SetNearestFirst(!nearestFirst_); }

 private:
  bool nearestFirst_ = false;
};

}  // namespace glendrow::state
