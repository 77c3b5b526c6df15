/*
 * Turns a sprite into one draw command as the camera sees it. The sprite's corners go from local
 * space to the world and on to the screen, where ScreenQuad reduces them to a rect, a rotation and
 * flips. An upright sprite is then cut to the screen, with its source rect cut by the same shares,
 * and one that lies wholly outside adds no command.
 */
#include "platform/engine/world2d/SpriteRenderer.h"

#include <algorithm>
#include <utility>

#include "platform/engine/DrawList.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/ScreenQuad.h"
#include "platform/engine/world2d/Camera.h"

namespace glendrow::platform {
namespace {
// Rises with each renderer constructed, which gives sprites of equal sortingOrder a fixed order.
std::uint64_t nextCreationIndex = 0;

// The share [from, to] of a span, counted from its other end when mirrored.
std::pair<float, float> Share(float from, float to, bool mirrored) {
  // Mirrored, the shares 0.25 to 1 become 0 to 0.75: what is cut off on one side of the screen
  // lies on the other side of the texture.
  return mirrored ? std::pair{1 - to, 1 - from} : std::pair{from, to};
}

// An upright sprite reaching past the screen is cut to what is seen, so the renderer scales and
// blends only that part (a habitat picture is several screens large). False when none is seen.
bool ClipToScreen(DrawCommand& command, float screenWidth, float screenHeight) {
  // A turned rect cannot be cut along the screen's edges, so it passes through whole.
  if (command.rotation != 0 || !command.source) return true;
  const Rect shown = command.rect.Intersect({0, 0, screenWidth, screenHeight});
  if (shown.width <= 0 || shown.height <= 0) return false;
  if (shown == command.rect) return true;
  const Rect& r = command.rect;
  const auto [x0, x1] = Share((shown.x - r.x) / r.width, (shown.xMax() - r.x) / r.width, command.flipX);
  const auto [y0, y1] = Share((shown.y - r.y) / r.height, (shown.yMax() - r.y) / r.height, command.flipY);
  const Rect s = *command.source;
  // A rect from -50 to 150 on a screen 100 wide shows the shares 0.25 to 0.75; of a source 400
  // wide that leaves 200 pixels, starting 100 in.
  command.source = Rect{s.x + x0 * s.width, s.y + y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height};
  command.rect = shown;
  return true;
}

}  // namespace

SpriteRenderer::SpriteRenderer() : creationIndex_(nextCreationIndex++) {}

void SpriteRenderer::WorldCorners(Vector2 corners[4]) const {
  const Vector2 size = sprite->worldSize();
  // Shifts the rect so that the pivot lands on the transform's position; a pivot of 0.5, 0.5
  // centres the sprite there.
  const Vector2 origin{-sprite->pivot().x * size.x, -sprite->pivot().y * size.y};
  const Transform& t = transform();
  // The order is bottom-left, top-left, top-right, bottom-right, the same one
  // UiDrawContext::ToScreen gives to ScreenQuad::FromCorners.
  corners[0] = t.TransformPoint(origin);
  corners[1] = t.TransformPoint({origin.x, origin.y + size.y});
  corners[2] = t.TransformPoint(origin + size);
  corners[3] = t.TransformPoint({origin.x + size.x, origin.y});
}

Rect SpriteRenderer::bounds() const {
  if (!sprite) return {};
  Vector2 c[4];
  WorldCorners(c);
  float x0 = c[0].x, y0 = c[0].y, x1 = x0, y1 = y0;
  for (const Vector2& p : c)
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(const Camera& camera, DrawList& list) const {
  if (!sprite || color.a <= 0) return;
  Vector2 corners[4];
  WorldCorners(corners);
  for (Vector2& c : corners) c = camera.WorldToScreenPoint({c.x, c.y, 0}).xy();
  const ScreenQuad quad = ScreenQuad::FromCorners(corners, transform().rotation(), transform().lossyScale(),
                                                  static_cast<float>(list.screenHeight));
  DrawCommand command;
  command.rect = quad.rect, command.rotation = quad.rotation;
  // Two mirrorings cancel out, so the sprite's own flip is combined as an exclusive or.
  command.flipX = quad.flipX != flipX, command.flipY = quad.flipY;
  command.color = color;
  command.texture = sprite->texture();
  command.source = sprite->sourceRect();
  if (ClipToScreen(command, static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight)))
    list.commands.push_back(std::move(command));
}

}  // namespace glendrow::platform
