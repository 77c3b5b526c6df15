/*
 * Walks the active roots of the given scenes once, checking each text on the spot and gathering
 * the enabled selectables. Controls are judged only after the walk, because reach and overlap
 * depend on what lies in the other scenes too. The gathered ones are narrowed to those a tap
 * really lands on, then measured singly and compared in pairs. Both kinds of check append to one
 * list, so text faults come before control faults.
 */
#include "app/LayoutCheck.h"

#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace glendrow::app {
namespace {

using platform::GameObject;
using platform::Rect;
using platform::Vector2;

// Half a unit of slack: layout rounds, the fonts' boxes do not.
constexpr float kSlack = 0.5f;

std::string Number(float value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.0f", value);
  return out;
}

std::string Size(Vector2 size) {
  return Number(size.x) + " x " + Number(size.y);
}

// The part of the object's rectangle that shows: inside every mask above it and on the screen.
Rect Visible(const GameObject& object) {
  const Vector2 screen = platform::Canvas::screenSize();
  // The walk up the parents starts at the object itself, so a mask on the object clips it as well.
  Rect shown = object.rectTransform()->worldRect().Intersect({0, 0, screen.x, screen.y});
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* mask = o->GetComponent<platform::RectMask2D>(); mask && mask->isActiveAndEnabled())
      shown = shown.Intersect(mask->worldRect());
  return shown;
}

// An object counts as within itself, and a null object is within nothing.
bool Within(const GameObject* object, const GameObject* ancestor) {
  for (; object; object = object->parent())
    if (object == ancestor) return true;
  return false;
}

// The text's first 40 bytes or so, cut between two letters, in quotes.
std::string Excerpt(const std::string& text) {
  // UTF-8 continuation bytes look like 10xxxxxx, so the end moves on past them: a two-byte letter
  // starting at byte 39 gives an excerpt of 41 bytes.
  std::size_t end = std::min<std::size_t>(text.size(), 40);
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return "\"" + text.substr(0, end) + (end < text.size() ? "…" : "") + "\"";
}

struct Control {
  const GameObject* object;
  Rect shown;
};

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// Beyond its box, or a text of several lines cut short ("…" is for one-line labels only).
void CheckText(const platform::Text& text, std::vector<std::string>& faults) {
  const GameObject& object = text.gameObject();
  // Text that is empty, or whose colour alpha times the effective group alpha is zero, draws
  // nothing a visitor could miss.
  if (text.text.empty() || text.color().a * platform::CanvasGroup::EffectiveAlpha(object) <= 0) return;
  const Rect shown = Visible(object);
  if (shown.width <= 0 || shown.height <= 0) return;  // scrolled out of view
  const Rect box = object.rectTransform()->rect();
  // The label's own fit says what is drawn in the box, and whether the text had to be cut.
  const Rect drawn = text.drawnRect();
  // A text gets one fault at most: one that spills out of its box is not also reported as cut, and
  // a cut is a fault only where the text wraps.
  if (!Inside(drawn, box))
    faults.push_back("text " + object.path() + " is drawn " + Size(drawn.size()) + " in a box of " +
                     Size(box.size()) + ": " + Excerpt(text.text));
  else if (text.wrap && text.fitted().cut)
    faults.push_back("text " + object.path() + " is cut short in its box of " + Size(box.size()) + ": " +
                     Excerpt(text.text));
}

std::vector<Control> ReachableControls(const std::vector<const platform::Selectable*>& selectables,
                                       const platform::EventSystem& events) {
  std::vector<Control> controls;
  for (const platform::Selectable* selectable : selectables) {
    const GameObject& object = selectable->gameObject();
    if (!object.rectTransform()) continue;
    const Rect shown = Visible(object);
    if (shown.width <= 0 || shown.height <= 0) continue;
    // The tap is tried at the centre of the visible part, so a button half scrolled out is still
    // probed at a point on show. A hit on a child, such as the button's label, counts as reaching
    // the button.
    const GameObject* hit = events.Raycast(platform::Canvas::WorldToScreen(shown.center()));
    if (Within(hit, &object)) controls.push_back({&object, shown});
  }
  return controls;
}

void CheckControls(const std::vector<Control>& controls, float unitsPerPixel,
                   std::vector<std::string>& faults) {
  const float minimum = LayoutCheck::kMinControlPoints;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Control& a = controls[i];
    // The size comes from the whole rectangle, not the visible part, so scrolling does not make a
    // control count as small. At a scale factor of 2, a button 264 pixels wide is 132 units, which
    // is 44 points.
    const Vector2 points =
        a.object->rectTransform()->worldRect().size() * (unitsPerPixel / LayoutCheck::kPointUnits);
    if (points.x + kSlack < minimum || points.y + kSlack < minimum)
      faults.push_back("control " + a.object->path() + " is " + Size(points) + " points, under " +
                       Number(minimum) + " x " + Number(minimum));
    // Starting at i + 1 compares each pair once and never a control with itself.
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const GameObject* b = controls[j].object;
      if (Within(a.object, b) || Within(b, a.object)) continue;  // a control on a control takes its own taps
      // The visible parts are compared, so controls whose hidden parts cross inside a scroll view
      // raise no fault. Both sides of the shared area must exceed the slack, which lets neighbours
      // that merely touch pass.
      const Rect both = a.shown.Intersect(controls[j].shown);
      if (both.width > kSlack && both.height > kSlack)
        faults.push_back("controls " + a.object->path() + " and " + controls[j].object->path() +
                         " overlap by " + Size(both.size() * unitsPerPixel) + " units");
    }
  }
}

}  // namespace

std::vector<std::string> LayoutCheck::Faults(const platform::Scene& scene,
                                             const platform::EventSystem& events) {
  return Faults(std::vector<const platform::Scene*>{&scene}, events);
}

std::vector<std::string> LayoutCheck::Faults(const std::vector<const platform::Scene*>& scenes,
                                             const platform::EventSystem& events) {
  std::vector<std::string> faults;
  std::vector<const platform::Selectable*> selectables;
  // Stays 1 when no active root carries a Canvas; otherwise the last canvas met sets the factor
  // for all the controls.
  float scale = 1;
  for (const platform::Scene* scene : scenes)
    for (const auto& root : scene->roots()) {
      if (!root->activeInHierarchy()) continue;
      if (auto* canvas = root->GetComponent<platform::Canvas>()) scale = canvas->scaleFactor();
      for (const platform::Text* text : root->GetComponentsInChildren<platform::Text>())
        CheckText(*text, faults);
      for (const platform::Selectable* s : root->GetComponentsInChildren<platform::Selectable>())
        if (s->isActiveAndEnabled()) selectables.push_back(s);
    }
  CheckControls(ReachableControls(selectables, events), 1 / scale, faults);
  return faults;
}

}  // namespace glendrow::app
