/*
 * Pans a camera by dragging and lets it glide on after release. Drag events move the camera at
 * once and add up the movement in frameMove_; Update turns that sum into a smoothed velocity_
 * while the drag lasts, and spends the velocity once it has ended. Both ways go through MoveBy,
 * which keeps the view inside the limits.
 */
#include "platform/engine/world2d/CameraPanController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/world2d/Camera.h"

namespace glendrow::platform {
namespace {

// How much of a new frame's drag speed replaces the old estimate: smooths a jittery finger.
constexpr float kSpeedSmoothing = 0.5f;

float ClampAxis(float value, float low, float high) {
  // std::clamp is undefined when low exceeds high, which happens when the view is larger than the
  // limits.
  return low > high ? (low + high) / 2 : std::clamp(value, low, high);
}

}  // namespace

void CameraPanController::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
  frameMove_ = {};
}

void CameraPanController::OnDrag(PointerEventData& data) {
  if (!camera) return;
  // The picture follows the finger, so the camera goes the other way.
  frameMove_ += MoveBy(data.delta / -camera->pixelsPerUnit());
}

void CameraPanController::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void CameraPanController::Update() {
  const auto dt = static_cast<float>(Time::deltaTime());
  // Guards the division below; movement gathered so far waits in frameMove_ for the next frame
  // that has a duration.
  if (dt <= 0) return;
  if (dragging_) {
    Engine::Get().RequestNextFrame();  // the finger's speed is measured frame by frame
    // Half old, half new: 10 before and 20 measured now give 15. A finger held still adds zero, so
    // the speed halves each frame.
    velocity_ = velocity_ * (1 - kSpeedSmoothing) + frameMove_ / dt * kSpeedSmoothing;
    frameMove_ = {};
    return;
  }
  if (velocity_.magnitude() < stopSpeed) {
    velocity_ = {};
    return;
  }
  MoveBy(velocity_ * dt);
  // The exponential makes the decay independent of the frame rate: two steps of dt / 2 shrink the
  // speed as much as one of dt.
  velocity_ = velocity_ * std::exp(-inertiaDecay * dt);
  Engine::Get().RequestNextFrame();
}

void CameraPanController::OnDisable() {
  velocity_ = {};
  frameMove_ = {};
  dragging_ = false;
}

Vector2 CameraPanController::MoveBy(Vector2 delta) {
  if (!camera) return {};
  Transform& eye = camera->transform();
  const Vector3 at = eye.position();
  const Vector2 wanted = at.xy() + delta;
  const Vector2 kept = Clamp(wanted);
  if (kept.x != wanted.x) velocity_.x = 0;
  if (kept.y != wanted.y) velocity_.y = 0;
  eye.SetPosition({kept.x, kept.y, at.z});
  // Returns the movement really made, so dragging against an edge adds no speed to the glide.
  return kept - at.xy();
}

Vector2 CameraPanController::Clamp(Vector2 position) const {
  const float halfHeight = camera->orthographicSize;
  const float halfWidth = halfHeight * camera->aspect();
  // Limits from 0 to 20 with a half width of 5 let the centre move between 5 and 15.
  return {ClampAxis(position.x, limits.x + halfWidth, limits.xMax() - halfWidth),
          ClampAxis(position.y, limits.y + halfHeight, limits.yMax() - halfHeight)};
}

}  // namespace glendrow::platform
