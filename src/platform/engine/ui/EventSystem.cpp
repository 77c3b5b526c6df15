/*
 * Turns queued input into calls on component handlers. Each press, tracked move, release or scale
 * takes a fresh snapshot of the active hierarchy, raycasts against it and sends only to targets in
 * its live set. A press fixes its targets in downTarget_, clickTarget_ and data_.pointerDrag, and
 * later moves and the release work on those. Whether the drag threshold was reached in between
 * decides if the release can end as a click or ends as a drop and an end of drag.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerHandlers.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/world2d/Camera.h"
#include "platform/engine/world2d/SpriteRenderer.h"

namespace glendrow::platform {
namespace {

template <class H>
std::vector<H*> HandlersOn(const GameObject& object) {
  // Gathered into a vector first, so Send does not walk components() while handlers run.
  std::vector<H*> found;
  for (const auto& c : object.components())
    if (auto* h = ComponentCast<H>(c.get()); h && c->isActiveAndEnabled()) found.push_back(h);
  return found;
}

template <class H>
GameObject* NearestHandler(GameObject* from) {
  // An object whose handlers of kind H are all disabled is passed over, and the search goes on
  // upwards.
  for (GameObject* o = from; o; o = o->parent())
    if (!HandlersOn<H>(*o).empty()) return o;
  return nullptr;
}

// Calls every enabled handler of kind H on the target; nothing for a target gone since the press.
template <class H, class Call>
void Send(GameObject* target, const std::unordered_set<const GameObject*>& live, Call call) {
  if (!target || !live.contains(target)) return;
  for (H* handler : HandlersOn<H>(*target)) call(*handler);
}

// In component order, as they are drawn.
std::vector<const Graphic*> GraphicsOn(const GameObject& object) {
  std::vector<const Graphic*> found;
  for (const auto& c : object.components())
    if (auto* g = ComponentCast<const Graphic>(c.get()); g && g->isActiveAndEnabled()) found.push_back(g);
  return found;
}

const Canvas* RootCanvas(const GameObject& object) {
  const Canvas* root = nullptr;
  // The last match on the way up wins, so the outermost enabled canvas ranks the whole tree by its
  // sortingOrder. Without one the result is null, and TakeSnapshot leaves the graphic out.
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  return root;
}

bool TakesHit(const Graphic& g, Vector2 world) {
  const GameObject& o = g.gameObject();
  return g.raycastTarget() && CanvasGroup::BlocksRaycasts(o) && !RectMask2D::ClipsOut(o, world) &&
         g.Raycast(world);
}

GameObject* SpriteUnder(Vector2 screenPoint) {
  const Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Vector2 up = Canvas::ScreenToWorld(screenPoint);  // the camera's screen space is y up too
  const Vector2 world = camera->ScreenToWorldPoint({up.x, up.y, 0}).xy();
  const SpriteRenderer* top = nullptr;
  for (const SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>()) {
    if (!s->isActiveAndEnabled() || !s->bounds().Contains(world)) continue;
    if (!top || s->sortingOrder > top->sortingOrder ||
        (s->sortingOrder == top->sortingOrder && s->creationIndex() > top->creationIndex()))
      top = s;
  }
  return top ? &top->gameObject() : nullptr;
}

float CanvasScaleAt(const GameObject* hit) {
  const Canvas* canvas = hit ? hit->GetComponentInParent<Canvas>() : nullptr;
  // With no hit, or a hit outside a canvas, the drag threshold stays in plain screen pixels.
  return canvas ? canvas->scaleFactor() : 1.f;
}

}  // namespace

void EventSystem::OnEnable() {
  // The first one enabled keeps the place. When it is disabled, another that is already enabled
  // does not step in until its own OnEnable runs again.
  if (!current_) current_ = this;
}

void EventSystem::OnDisable() {
  if (current_ == this) current_ = nullptr;
}

void EventSystem::ProcessCurrent() {
  if (current_) current_->Process();
}

void EventSystem::Process() {
  // The queue is swapped out first, so events that a handler injects wait for the next Process
  // call instead of growing the vector being walked.
  for (const InputEvent& event : std::exchange(queue_, {})) {
    switch (event.type) {
      case InputEvent::Type::PointerDown:
        PointerDown(event.position);
        break;
      case InputEvent::Type::PointerMove:
        PointerMove(event.position);
        break;
      case InputEvent::Type::PointerUp:
        PointerUp(event.position);
        break;
      case InputEvent::Type::Scale:
        Scale(event.position, event.scale);
        break;
      case InputEvent::Type::Quit:
        Engine::Get().Quit();
        break;
      case InputEvent::Type::Back:
        break;  // the app hands the back key to the screens' back handlers before events get here
    }
  }
}

EventSystem::Snapshot EventSystem::TakeSnapshot() const {
  Snapshot snapshot;
  std::vector<std::pair<int, const Graphic*>> drawOrder;  // pre-order: parents, then children in order
  std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
    // An inactive object cuts off its whole subtree: nothing below it enters live or drawOrder.
    if (!o.activeSelf()) return;
    snapshot.live.insert(&o);
    for (const Graphic* g : GraphicsOn(o))
      if (const Canvas* canvas = RootCanvas(o)) drawOrder.emplace_back(canvas->sortingOrder, g);
    for (const GameObject* child : o.transform().children()) visit(*child);
  };
  auto& scenes = Engine::Get().scenes();
  for (const Scene* scene : {&scenes.activeScene(), &scenes.persistentScene()})
    for (const auto& root : scene->roots()) visit(*root);
  // The sort is stable, so graphics of equal sortingOrder keep their hierarchy order. Graphics A,
  // B, C with orders 0, 1, 0 sort to A, C, B, and the reversed walk below then tests B, C, A.
  std::stable_sort(drawOrder.begin(), drawOrder.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it)
    snapshot.graphicsTopFirst.push_back(it->second);
  return snapshot;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
  return Raycast(TakeSnapshot(), screenPoint);
}

GameObject* EventSystem::Raycast(const Snapshot& snapshot, Vector2 screenPoint) const {
  const Vector2 world = Canvas::ScreenToWorld(screenPoint);
  for (const Graphic* g : snapshot.graphicsTopFirst)
    if (TakesHit(*g, world)) return &g->gameObject();
  return SpriteUnder(screenPoint);
}

void EventSystem::Track(const Snapshot& snapshot, Vector2 screenPoint) {
  const Vector2 world = Canvas::ScreenToWorld(screenPoint);
  // Needs the previous worldPosition, so it comes before the update.
  data_.delta = world - data_.worldPosition;
  data_.position = screenPoint;
  data_.worldPosition = world;
  data_.hit = Raycast(snapshot, screenPoint);
}

void EventSystem::PointerDown(Vector2 screenPoint) {
  if (pressed_) PointerUp(data_.position);  // a lost release: end the old press first
  const Snapshot snapshot = TakeSnapshot();
  data_ = {};
  data_.position = data_.pressPosition = screenPoint;
  data_.worldPosition = data_.pressWorldPosition = Canvas::ScreenToWorld(screenPoint);
  data_.hit = data_.pointerPress = Raycast(snapshot, screenPoint);
  pressed_ = true;
  // Fixed for the whole press: at a canvas scale of 0.5 a drag starts once the finger is 10 * 0.5
  // = 5 pixels from the press point.
  dragThresholdPixels_ = kDragThreshold * CanvasScaleAt(data_.hit);
  // All targets are chosen before the first handler runs, so a handler that rearranges the
  // hierarchy does not change which objects this press belongs to.
  downTarget_ = NearestHandler<PointerDownHandler>(data_.hit);
  clickTarget_ = NearestHandler<PointerClickHandler>(data_.hit);
  data_.pointerDrag = NearestHandler<DragHandler>(data_.hit);
  Send<PointerDownHandler>(downTarget_, snapshot.live, [&](auto& h) { h.OnPointerDown(data_); });
  Send<InitializePotentialDragHandler>(data_.pointerDrag, snapshot.live,
                                       [&](auto& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::PointerMove(Vector2 screenPoint) {
  if (!pressed_) return;
  const Snapshot snapshot = TakeSnapshot();
  Track(snapshot, screenPoint);
  if (!data_.pointerDrag || !snapshot.live.contains(data_.pointerDrag)) return;
  if (!data_.dragging) {
    if ((screenPoint - data_.pressPosition).magnitude() < dragThresholdPixels_) return;
    data_.dragging = true;
    Send<BeginDragHandler>(data_.pointerDrag, snapshot.live, [&](auto& h) { h.OnBeginDrag(data_); });
  }
  // The move that reaches the threshold sends both OnBeginDrag and OnDrag.
  Send<DragHandler>(data_.pointerDrag, snapshot.live, [&](auto& h) { h.OnDrag(data_); });
}

void EventSystem::Scale(Vector2 screenPoint, float factor) {
  const Snapshot snapshot = TakeSnapshot();
  // During a drag the search starts from the dragged object, wherever the event's point lies.
  GameObject* held = pressed_ && data_.dragging ? data_.pointerDrag : nullptr;
  GameObject* target = NearestHandler<ScaleHandler>(held ? held : Raycast(snapshot, screenPoint));
  Send<ScaleHandler>(target, snapshot.live, [&](auto& h) { h.OnScale(factor); });
}

void EventSystem::PointerUp(Vector2 screenPoint) {
  if (!pressed_) return;
  const Snapshot snapshot = TakeSnapshot();
  Track(snapshot, screenPoint);
  // Cleared before the handlers run, so pointerHeld() is already false inside them.
  pressed_ = false;
  Send<PointerUpHandler>(downTarget_, snapshot.live, [&](auto& h) { h.OnPointerUp(data_); });
  if (!data_.dragging) {
    // The release must resolve to the same click handler as the press, but the object hit may
    // differ: pressing a button's label and releasing on its background still counts.
    if (clickTarget_ && NearestHandler<PointerClickHandler>(data_.hit) == clickTarget_ &&
        snapshot.live.contains(clickTarget_)) {
      // Counted before the call, so a click handler that reads clicksDelivered() finds its own
      // click included.
      ++clicks_;
      lastClicked_ = clickTarget_;
      Send<PointerClickHandler>(clickTarget_, snapshot.live, [&](auto& h) { h.OnPointerClick(data_); });
    }
  } else {
    Send<DropHandler>(NearestHandler<DropHandler>(data_.hit), snapshot.live,
                      [&](auto& h) { h.OnDrop(data_); });
    Send<EndDragHandler>(data_.pointerDrag, snapshot.live, [&](auto& h) { h.OnEndDrag(data_); });
  }
  // Reset only after the sends, so OnPointerUp, OnDrop and OnEndDrag still see dragging as true
  // after a drag.
  data_.dragging = false;
  downTarget_ = clickTarget_ = nullptr;
}

}  // namespace glendrow::platform
