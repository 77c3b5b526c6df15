#pragma once
// What the window shows now, kept to tell whether the next frame would look any different. Two
// lists look the same when every command matches, textures by identity and by the version of
// their pixels at the time they were drawn (a live camera picture changes in place).

#include <cstdint>
#include <vector>

#include "platform/engine/DrawList.h"

namespace glendrow::platform {

class PresentedFrame {
 public:
  bool Matches(const DrawList& list) const;
  void Remember(const DrawList& list);
  // The window lost what it showed (exposed, resized): the next frame is drawn whatever it holds.
  void Forget() { valid_ = false; }
  // The list last remembered, forgotten or not (empty before the first).
  const DrawList& Last() const { return list_; }

 private:
  bool valid_ = false;
  DrawList list_;
  std::vector<std::uint64_t> textureVersions_;  // one a command, 0 without a texture
};

}  // namespace glendrow::platform
