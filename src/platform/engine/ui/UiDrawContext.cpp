/*
 * Turns rectangles and texts into draw commands and appends them to the draw list, applying the
 * clip and alpha in effect at that moment. AddQuad and AddText only fill in a command; both hand
 * it to Add, which fades it, attaches the clip and drops what could not be seen. The clips form a
 * stack, so each PushClip needs its PopClip, while the alpha is one plain value that stays until
 * it is set again.
 */
#include "platform/engine/ui/UiDrawContext.h"

#include <cmath>

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"

namespace glendrow::platform {

void UiDrawContext::PushClip(Rect screenRect) {
  // Each entry is already cut by those below it, so the top alone is the whole clip and a pop
  // restores the wider one.
  clips_.push_back(clips_.empty() ? screenRect : clips_.back().Intersect(screenRect));
}

void UiDrawContext::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

bool UiDrawContext::clippedAway() const {
  return !clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0);
}

ScreenQuad UiDrawContext::ToScreen(const RectTransform& transform) const {
  return ToScreen(transform, transform.rect());
}

ScreenQuad UiDrawContext::ToScreen(const RectTransform& transform, Rect r) const {
  const Vector2 corners[4] = {transform.TransformPoint({r.x, r.y}), transform.TransformPoint({r.x, r.yMax()}),
                              transform.TransformPoint({r.xMax(), r.yMax()}),
                              transform.TransformPoint({r.xMax(), r.y})};
  return ScreenQuad::FromCorners(corners, transform.rotation(), transform.lossyScale(),
                                 Canvas::screenSize().y);
}

float UiDrawContext::PixelScale(const RectTransform& transform) {
  return std::abs(transform.lossyScale().y);
}

Rect UiDrawContext::WorldRectToScreen(Rect r) {
  // With y up the top edge is yMax, and it becomes the y of the y-down rect. Width and height pass
  // through unscaled, so one canvas world unit counts as one screen pixel.
  const Vector2 topLeft = Canvas::WorldToScreen({r.x, r.yMax()});
  return {topLeft.x, topLeft.y, r.width, r.height};
}

namespace {

// The screen area a command may touch: its rect, or for a turned one the square its turn sweeps.
Rect Reach(const DrawCommand& command) {
  if (command.rotation == 0) return command.rect;
  // The diagonal bounds the rect at every angle: 30 by 40 gives a square of side 50 about the same
  // centre.
  const float side = std::hypot(command.rect.width, command.rect.height);
  const Vector2 centre = command.rect.center();
  return {centre.x - side / 2, centre.y - side / 2, side, side};
}

}  // namespace

void UiDrawContext::Add(DrawCommand command) {
  if (clippedAway()) return;
  // Fading comes before the visibility test, so a command inside a fully faded group is dropped as
  // well.
  command.color.a *= alpha_;
  if (command.color.a <= 0) return;
  if (!clips_.empty()) {
    command.clip = clip();
    // A command wholly outside its clip (a row scrolled out of sight) is left out, so that the
    // renderer neither paints it nor uploads its texture.
    const Rect seen = Reach(command).Intersect(*command.clip);
    if (seen.width <= 0 || seen.height <= 0) return;
  }
  list_.commands.push_back(std::move(command));
}

void UiDrawContext::AddQuad(const ScreenQuad& quad, Color color, std::shared_ptr<Texture> texture,
                            std::optional<Rect> source) {
  DrawCommand c;
  c.rect = quad.rect, c.rotation = quad.rotation, c.flipX = quad.flipX, c.flipY = quad.flipY;
  c.color = color;
  c.texture = std::move(texture);
  c.source = source;
  Add(std::move(c));
}

void UiDrawContext::AddText(const ScreenQuad& quad, Color color, std::string text, TextStyle style) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.rect = quad.rect, c.rotation = quad.rotation;
  c.color = color;
  c.text = std::move(text);
  c.style = style;
  Add(std::move(c));
}

}  // namespace glendrow::platform
