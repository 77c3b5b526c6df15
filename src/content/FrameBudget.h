#pragma once
// A share of each frame's main-thread time for work that may as well wait for the next frame: the
// media queues' answers, the records a feed builds into its store. Items run while the time they
// have taken in this frame is under the share, and the first item of a frame always runs, so the
// work goes on however slow the machine; whatever is left runs in later frames. Only the items'
// own time counts, not the time between them. The time is real time, unless a test installs a
// clock it steps by hand. On a script's stepped clock a share is a count of items instead: a
// script must play the same on a loaded machine as on a quiet one, and real time would let the
// machine's speed decide in which frame an answer lands.

#include <cstddef>

#include "platform/engine/Time.h"

namespace glendrow::content {

class FrameBudget {
 public:
  FrameBudget(double seconds, std::size_t steppedItems) : seconds_(seconds), steppedItems_(steppedItems) {}

  // Whether this frame's share has room for another item.
  bool HasRoom();
  // Counts its own lifetime, one item's work, against the share.
  class Item {
   public:
    explicit Item(FrameBudget& budget) : budget_(budget), start_(Now()) { ++budget_.items_; }
    ~Item() { budget_.spent_ += Now() - start_; }
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

   private:
    FrameBudget& budget_;
    double start_;
  };

  // The clock the shares are measured on; nullptr for real time.
  static void SetClock(const platform::Clock* clock) { clock_ = clock; }

 private:
  static double Now();

  double seconds_;
  std::size_t steppedItems_;
  double spent_ = 0;
  std::size_t items_ = 0;
  long frame_ = -1;
  static inline const platform::Clock* clock_ = nullptr;
};

}  // namespace glendrow::content
