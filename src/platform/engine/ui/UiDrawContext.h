#pragma once
// What a Graphic sees while it adds its draw commands: the clip of the masks above it, the alpha
// of its canvas groups, and the conversion of its rectangle into screen pixels.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/ui/ScreenQuad.h"

namespace glendrow::platform {

class RectTransform;

class UiDrawContext {
 public:
  explicit UiDrawContext(DrawList& list) : list_(list) {}

  // Screen pixels, y down; nothing when no mask is in effect.
  std::optional<Rect> clip() const { return clips_.empty() ? std::nullopt : std::optional{clips_.back()}; }
  // Narrows the clip to the given screen rect (intersected with the current one).
  void PushClip(Rect screenRect);
  void PopClip();
  // Whether the clip leaves nothing visible.
  bool clippedAway() const;

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

  // A rect of the transform's local space (its own rect by default) on screen.
  ScreenQuad ToScreen(const RectTransform& transform) const;
  ScreenQuad ToScreen(const RectTransform& transform, Rect localRect) const;
  // Screen pixels per local unit of the transform (vertical), for font sizes.
  static float PixelScale(const RectTransform& transform);
  // A y-up canvas world rect as a screen rect (y down).
  static Rect WorldRectToScreen(Rect worldRect);

  // Appends a command with the current clip and alpha applied.
  void Add(DrawCommand command);
  void AddQuad(const ScreenQuad& quad, Color color, std::shared_ptr<Texture> texture = nullptr,
               std::optional<Rect> source = std::nullopt);
  void AddText(const ScreenQuad& quad, Color color, std::string text, TextStyle style);

 private:
  DrawList& list_;
  std::vector<Rect> clips_;
  float alpha_ = 1;
};

}  // namespace glendrow::platform
