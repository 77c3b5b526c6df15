#pragma once
// Turns InputEvents into pointer events on scene objects. One finger is followed at a time.
//
// Inject queues events (the platform's input translation and the automation driver both use
// it); Process delivers them. An enabled EventSystem component becomes EventSystem::current().
// Whoever owns the frame's Input phase (the app's input hook, a test's engine) delivers that
// frame's events first and then calls ProcessCurrent, so events injected before or during the
// phase are handled in that same frame, whichever scene's EventSystem is current.
//
// Hit-testing: UI graphics top-most first (canvases by sortingOrder, then hierarchy order, later
// siblings above earlier ones and children above parents), only active raycast targets whose
// canvas groups block raycasts, inside every RectMask2D above them; then, when no graphic is
// hit, the sprites of the 2D world seen through the main camera (higher sortingOrder on top,
// equal orders: later created on top), as they are drawn.
//
// Delivery: press, release and tap go to the nearest handler up the hierarchy from the object
// hit. Once the finger has moved beyond the drag threshold, the nearest drag handler up from the
// press gets BeginDrag, Drag on every move and EndDrag on release, after Drop has gone to the
// nearest drop handler under the finger. A press that became a drag is not a tap.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/InputEvent.h"
#include "platform/engine/ui/PointerEventData.h"

namespace glendrow::platform {

class GameObject;
class Graphic;

class EventSystem : public Component {
 public:
  // Drag threshold in layout units; the canvas scale turns it into screen pixels.
  static constexpr float kDragThreshold = 10;

  static EventSystem* current() { return current_; }
  // Processes the current EventSystem's queue, when there is one.
  static void ProcessCurrent();

  void Inject(const InputEvent& event) { queue_.push_back(event); }
  void Process();
  // The top-most object under a screen point: UI graphics first, then the 2D world.
  GameObject* Raycast(Vector2 screenPoint) const;
  bool pointerHeld() const { return pressed_; }
  // How many taps have been delivered, and the object whose click handlers took the last one:
  // a scripted tap checks that its press reached its target.
  std::uint64_t clicksDelivered() const { return clicks_; }
  const GameObject* lastClicked() const { return lastClicked_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The scene as it is at one event: hit candidates and the objects that still take events.
  struct Snapshot {
    std::vector<const Graphic*> graphicsTopFirst;
    std::unordered_set<const GameObject*> live;
  };
  Snapshot TakeSnapshot() const;
  GameObject* Raycast(const Snapshot& snapshot, Vector2 screenPoint) const;
  void Track(const Snapshot& snapshot, Vector2 screenPoint);
  void PointerDown(Vector2 screenPoint);
  void PointerMove(Vector2 screenPoint);
  void PointerUp(Vector2 screenPoint);
  void Scale(Vector2 screenPoint, float factor);

  static inline EventSystem* current_ = nullptr;
  std::vector<InputEvent> queue_;
  PointerEventData data_;
  bool pressed_ = false;
  GameObject* downTarget_ = nullptr;
  GameObject* clickTarget_ = nullptr;
  float dragThresholdPixels_ = kDragThreshold;
  std::uint64_t clicks_ = 0;
  const GameObject* lastClicked_ = nullptr;
};

}  // namespace glendrow::platform
