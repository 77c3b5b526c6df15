#pragma once
// Decodes the photos a screen shows and is about to show, on a worker thread, so that no frame
// decodes a photo. The screen says which textures it wants, most wanted first (the one in view
// first), whenever that changes; a new wish drops what is left of the old one. Each job decodes
// one photo and hands the next to the worker, so in the browser, where jobs run between frames
// one a turn, no turn holds more than one decode.
//
// A wanted texture is marked as on its way in the pixel cache until its decode lands: drawn
// meanwhile it shows nothing (the slot's placeholder) instead of decoding in the frame. Decoded
// pixels enter the cache only in Collect, on the main thread, once a frame, and only for a
// texture still alive, not decoded meanwhile, at the display limit still in force. A decode that
// fails leaves the texture to its own decode, which says why. On a clock stepped by hand, Want
// waits for the wish and collects it, so every run shows the same frames. Destroying this
// waits for the decode in flight.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/services/images/LatestJobWorker.h"

namespace glendrow::platform {

class DecodeAhead {
 public:
  DecodeAhead() = default;
  ~DecodeAhead();
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  void Want(const std::vector<std::shared_ptr<Texture>>& textures);
  void Collect();
  // Blocks until the wish in work is done, for runs that need a fixed order of events.
  void WaitIdle() { worker_.WaitIdle(); }

 private:
  struct Item {
    std::weak_ptr<Texture> texture;
    std::uint64_t id = 0;
    std::function<std::optional<PixelBuffer>()> decode;
  };
  struct Decoded {
    std::weak_ptr<Texture> texture;
    std::uint64_t id;
    int maxWidth, maxHeight;                    // the display limit it was decoded at
    std::shared_ptr<const PixelBuffer> pixels;  // null: the decode failed
  };

  // The worker's job: the next photo of the wish, then a job for the one after it.
  void DecodeNext();
  void Unmark(std::uint64_t id);

  std::vector<std::uint64_t> marked_;  // ids this marked as on their way; main thread only
  std::mutex mutex_;
  std::deque<Item> queue_;            // what is left of the wish, taken by the worker
  std::uint64_t inFlight_ = 0;        // the id being decoded; texture ids start at 1
  std::vector<Decoded> decoded_;      // written by the worker, taken by Collect
  int maxWidth_ = 0, maxHeight_ = 0;  // the display limit of the wish
  LatestJobWorker worker_;            // last: it stops before what its jobs write to goes
};

}  // namespace glendrow::platform
