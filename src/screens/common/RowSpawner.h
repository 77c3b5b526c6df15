#pragma once
// Makes a list's rows from its row template under the list content and keeps them in order, as
// every list screen does (`spawnedRoutes`, `spawnedObjects`, `spawnedBirds`). A row is named by
// its position, "RouteRow0", "RouteRow1", ..., so scene paths can tell rows apart. Fill spawns
// the rows it still needs and fills row i with fill(row, i); the screen then runs its scroll-fit
// check (ScrollList::ResetScroll).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace glendrow::screens {

template <class Item>
class RowSpawner {
 public:
  RowSpawner(const platform::Prefab& rowTemplate, platform::GameObject* parent, std::vector<Item*>& spawned)
      : rowTemplate_(rowTemplate), parent_(parent), spawned_(spawned) {}

  // One more row at the end; nullptr (logged) when the template is missing or makes no Item.
  Item* SpawnRow() {
    if (!rowTemplate_ || !parent_) return nullptr;
    platform::GameObject& row = platform::Instantiate(rowTemplate_, parent_);
    Item* item = row.GetComponent<Item>();
    if (!item) {
      platform::Log::Error("The row template '" + row.name() + "' makes a row without its list item");
      platform::Destroy(&row);
      return nullptr;
    }
    row.SetName(row.name() + std::to_string(spawned_.size()));
    spawned_.push_back(item);
    return item;
  }

  // Rows 0 .. count-1 filled in order, spawning those not made yet.
  template <class FillRow>
  void Fill(std::size_t count, FillRow fill) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i >= spawned_.size() && !SpawnRow()) return;
      fill(*spawned_[i], static_cast<int>(i));
    }
  }

 private:
  const platform::Prefab& rowTemplate_;
  platform::GameObject* parent_;
  std::vector<Item*>& spawned_;
};

}  // namespace glendrow::screens
