#pragma once
// A canvas on a 1080 x 1920 screen (scale 1, so layout units are pixels), an EventSystem run by
// the engine, boxes placed by their lower-left corner in canvas space, and a finger that injects
// events and steps one frame per event. Points are given y up, as layouts are written.

#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace glendrow::test {

struct UiFixture : EngineFixture {
  explicit UiFixture(int screenWidth = 1080, int screenHeight = 1920) {
    platform::Canvas::SetScreenSize(screenWidth, screenHeight);
    canvasObject = &platform::GameObject::CreateUI("Canvas");
    canvas = &canvasObject->AddComponent<platform::Canvas>();
    events = &platform::GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
  }
  ~UiFixture() { platform::Canvas::SetScreenSize(1080, 1920); }

  // A UI object with an Image covering rect (lower-left corner and size, in the parent's space).
  platform::GameObject& Box(const std::string& name, platform::Rect rect,
                            platform::GameObject* parent = nullptr) {
    auto& o = platform::GameObject::CreateUI(name, parent ? parent : canvasObject);
    auto* rt = o.rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({rect.x, rect.y});
    rt->SetSizeDelta({rect.width, rect.height});
    o.AddComponent<platform::Image>();
    return o;
  }

  static platform::Vector2 ToScreen(platform::Vector2 up) { return platform::Canvas::WorldToScreen(up); }
  void Send(platform::InputEvent::Type type, platform::Vector2 up) {
    events->Inject({type, ToScreen(up)});
    Step(1.0 / 60);
  }
  void Down(platform::Vector2 up) { Send(platform::InputEvent::Type::PointerDown, up); }
  void Move(platform::Vector2 up) { Send(platform::InputEvent::Type::PointerMove, up); }
  void Up(platform::Vector2 up) { Send(platform::InputEvent::Type::PointerUp, up); }
  void Tap(platform::Vector2 up) {
    Down(up);
    Up(up);
  }
  // Press, move in equal steps to `to`, release there.
  void Drag(platform::Vector2 from, platform::Vector2 to, int steps = 4) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
    Up(to);
  }

  platform::GameObject* canvasObject = nullptr;
  platform::Canvas* canvas = nullptr;
  platform::EventSystem* events = nullptr;
};

// Records every pointer event it gets as "kind:object".
class PointerProbe : public platform::Component,
                     public platform::PointerDownHandler,
                     public platform::PointerUpHandler,
                     public platform::PointerClickHandler,
                     public platform::BeginDragHandler,
                     public platform::DragHandler,
                     public platform::EndDragHandler,
                     public platform::DropHandler {
 public:
  explicit PointerProbe(std::vector<std::string>& trace) : trace_(trace) {}
  void OnPointerDown(platform::PointerEventData&) override { Note("down"); }
  void OnPointerUp(platform::PointerEventData&) override { Note("up"); }
  void OnPointerClick(platform::PointerEventData&) override { Note("click"); }
  void OnBeginDrag(platform::PointerEventData&) override { Note("begin"); }
  void OnDrag(platform::PointerEventData& data) override {
    Note("drag");
    lastDelta = data.delta;
  }
  void OnEndDrag(platform::PointerEventData&) override { Note("end"); }
  void OnDrop(platform::PointerEventData& data) override {
    Note("drop");
    dropped = data.pointerDrag;
  }

  platform::Vector2 lastDelta;
  platform::GameObject* dropped = nullptr;

 private:
  void Note(const char* kind) { trace_.push_back(std::string(kind) + ":" + gameObject().name()); }
  std::vector<std::string>& trace_;
};

}  // namespace glendrow::test
