#pragma once
// Decodes photos a screen is about to show before they are drawn, on a worker thread, so a page
// coming into view does not decode a photo inside a frame. The screen says which textures it
// wants, most wanted first, whenever that changes; a new wish drops what is left of the old one.
// Decoded pixels enter the pixel cache only in Collect, on the main thread, once a frame, and
// only for a texture still alive, not decoded meanwhile, at the display limit still in force.
// A texture drawn before its turn decodes on its own as before. Destroying this waits for the
// decode in flight.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/services/images/LatestJobWorker.h"

namespace glendrow::platform {

class DecodeAhead {
 public:
  void Want(const std::vector<std::shared_ptr<Texture>>& textures);
  void Collect();
  // Blocks until the wish in work is done, for runs that need a fixed order of events.
  void WaitIdle() { worker_.WaitIdle(); }

 private:
  struct Decoded {
    std::weak_ptr<Texture> texture;
    std::uint64_t id;
    int maxWidth, maxHeight;  // the display limit it was decoded at
    std::shared_ptr<const PixelBuffer> pixels;
  };

  std::atomic<std::uint64_t> wish_ = 0;
  std::mutex decodedMutex_;
  std::vector<Decoded> decoded_;  // written by the worker, taken by Collect
  LatestJobWorker worker_;        // last: it stops before what its jobs write to goes
};

}  // namespace glendrow::platform
