/*
 * Builds the route map's object tree and hands its pieces to RouteMapControls, which fills and
 * moves them later. Build makes the frame and the controls first, because the gesture, button and
 * transition handlers made after them hold a reference to those controls. Creation order is
 * drawing order: a later child lies over its earlier siblings, so the order of calls inside a
 * builder matters. Build makes no pin or leg itself; it passes BuildPin and BuildLeg on as
 * templates.
 */
#include "screens/routemap/RouteMapScene.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/Labels.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/Transitions.h"
#include "screens/routemap/MapDisc.h"
#include "screens/routemap/MapLeg.h"
#include "screens/routemap/MapPin.h"
#include "screens/routemap/MapScaleBar.h"
#include "screens/routemap/MapSurface.h"
#include "screens/routemap/RouteMapControls.h"
#include "screens/routemap/VisitorMarker.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

// The heights of the facts, the note and the scale bar are each used twice: for the piece itself
// and for the room Build keeps free for it. Changing one here keeps both in step.
constexpr float kFactsHeight = 70;
constexpr float kBadgeSize = 56;
constexpr float kScaleBarThickness = 10;
constexpr float kNoteHeight = 90;
constexpr float kScaleBarHeight = 80;
// The parchment of the dot, see-through so pins and legs show under the accuracy circle.
constexpr platform::Color kAccuracyTint = platform::Color::Rgb(0xF6F1E4, 0.3f);

// Map pieces are centred on a point of the map, given from its top-left corner.
void PlaceOnMap(GameObject& object, platform::Vector2 size) {
  // The anchor {0, 1} is the parent's top-left corner with y pointing up, so a map point 120
  // across and 80 down becomes the anchored position {120, -80}, as in VisitorMarker::Show. The
  // centre pivot puts the middle of the piece there, not a corner.
  Layout::Place(object, {0, 1}, {}, size);
  object.rectTransform()->SetPivot({0.5f, 0.5f});
}

GameObject& CreateMarker(GameObject& parent, const std::string& name, float size) {
  GameObject& object = GameObject::CreateUI(name, &parent);
  PlaceOnMap(object, {size, size});
  return object;
}

platform::RawImage& CreateDisc(GameObject& parent, const std::string& name, platform::Color color) {
  GameObject& object = GameObject::CreateUI(name, &parent);
  object.rectTransform()->Stretch();
  auto& disc = object.AddComponent<platform::RawImage>();
  disc.texture = MapDisc::Texture();
  disc.SetColor(color);
  // Discs let touches through to the map surface, which receives the gesture; TapAt then finds a
  // pin by distance, so pins need no button of their own.
  disc.SetRaycastTarget(false);
  return disc;
}

platform::Text& CreateNumber(GameObject& parent, const std::string& name, float fontSize) {
  platform::Text& number = Labels::Create(parent, name, "", fontSize, theme::kOnEmber.text);
  number.fontStyle = platform::FontStyle::Bold;
  Labels::Centre(number);
  return number;
}

// The look is one child object over the whole pin, so a single SetActive shows or hides ring, bird
// and badge together.
void AddVisitedLook(GameObject& pin, MapPin& item) {
  GameObject& look = GameObject::CreateUI("Visited", &pin);
  look.rectTransform()->Stretch();
  CreateDisc(look, "Ring", theme::kMoss);
  // The bird is 20 units smaller than the pin, which leaves the edge of the moss disc behind it
  // visible as the ring.
  ImageSlot bird = ImageSlot::Create(look, "BirdSlot", {MapPin::kSize - 20, MapPin::kSize - 20});
  GameObject& badge = GameObject::CreateUI("Badge", &look);
  Layout::Place(badge, {1, 1}, {0, 0}, {kBadgeSize, kBadgeSize});
  CreateDisc(badge, "Disc", theme::kOnEmber.background);
  item.visitedLook = &look;
  item.birdIcon = bird.image;
  item.badgeNumber = &CreateNumber(badge, "Number", theme::kSmallSize * 0.8f);
  look.SetActive(false);
}

// The accuracy circle is made before the dot so that the dot is drawn over it. The whole marker
// stays hidden until VisitorMarker::Show activates it.
GameObject& BuildVisitor(GameObject& map) {
  GameObject& marker = CreateMarker(map, "Visitor", VisitorMarker::kDotSize);
  auto& visitor = marker.AddComponent<VisitorMarker>();
  GameObject& circle = GameObject::CreateUI("Accuracy", &marker);
  // No size yet: Show sets it from the reading. A radius of 100 units gives a circle 200 across;
  // at 24 or less the diameter does not exceed the 48-unit dot and the circle is switched off.
  Layout::Place(circle, {0.5f, 0.5f}, {}, {0, 0});
  CreateDisc(circle, "Disc", kAccuracyTint);
  GameObject& dot = GameObject::CreateUI("Dot", &marker);
  dot.rectTransform()->Stretch();
  CreateDisc(dot, "Edge", theme::kInk);
  GameObject& inner = GameObject::CreateUI("Inner", &dot);
  // Ten units off each side of the 48-unit dot leave a parchment disc 28 across, with the ink disc
  // showing around it as an edge.
  inner.rectTransform()->Stretch(10, 10, 10, 10);
  CreateDisc(inner, "Disc", theme::kParchment);
  visitor.dot = &dot;
  visitor.accuracyCircle = &circle;
  marker.SetActive(false);
  return marker;
}

MapScaleBar& BuildScaleBar(GameObject& map) {
  GameObject& object = GameObject::CreateUI("ScaleBar", &map);
  Layout::Place(object, {0, 0}, {theme::kGap, theme::kGap}, {MapScaleBar::kMaxWidth, kScaleBarHeight});
  auto& scale = object.AddComponent<MapScaleBar>();
  GameObject& bar = Labels::CreateFill(object, "Bar", theme::kOnPine.text).gameObject();
  bar.GetComponent<platform::Image>()->SetRaycastTarget(false);
  // The bar starts with no width. With its pivot on the left edge it grows to the right when
  // widened, so its left end stays put; centred 5 units up and 10 thick, it rests on the bottom of
  // its object.
  Layout::Place(bar, {0, 0}, {0, kScaleBarThickness / 2}, {0, kScaleBarThickness});
  bar.rectTransform()->SetPivot({0, 0.5f});
  platform::Text& label = Labels::Create(object, "Length", "", theme::kSmallSize, theme::kOnPine.text);
  label.SetRaycastTarget(false);
  // The label stays 20 units clear of the bottom, 10 for the bar and 10 as a gap, which leaves 60
  // of the 80 units for the text.
  label.rectTransform()->Stretch(0, 2 * kScaleBarThickness, 0, 0);
  scale.bar = &bar;
  scale.label = &label;
  return scale;
}

GameObject& BuildLocationNote(GameObject& map) {
  GameObject& note = GameObject::CreateUI("LocationUnknown", &map);
  // Anchored to both top corners with a width delta of 0, the note is exactly as wide as the map
  // and hangs down from its top edge.
  note.rectTransform()->SetAnchors({0, 1}, {1, 1});
  note.rectTransform()->SetPivot({0.5f, 1});
  note.rectTransform()->SetAnchoredPosition({0, 0});
  note.rectTransform()->SetSizeDelta({0, kNoteHeight});
  Labels::CreateFill(note, "Shade", theme::kOnShade.background).SetRaycastTarget(false);
  platform::Text& text =
      Labels::CreateLocalised(note, "Text", {"Jūsų vieta dar nežinoma", "Your position is not known yet"},
                              theme::kBodySize, theme::kOnShade.text);
  Labels::Centre(text);
  note.SetActive(false);
  return note;
}

// The map's face over its area, with the layers drawn on it in order and clipped to it.
MapSurface& BuildMap(GameObject& panel, Insets area, RouteMapControls& controls) {
  GameObject& map = Labels::CreateFill(panel, "Map", theme::kOnPine.background).gameObject();
  Layout::Stretch(map, area);
  map.AddComponent<platform::RectMask2D>();
  auto& surface = map.AddComponent<MapSurface>();
  for (const char* layer : {"Legs", "Pins"}) GameObject::CreateUI(layer, &map).rectTransform()->Stretch();
  // The layers are looked up by the names used in the loop above, so a name changed there must be
  // changed here too.
  controls.legsParent = map.Find("Legs");
  controls.pinsParent = map.Find("Pins");
  controls.visitor = BuildVisitor(map).GetComponent<VisitorMarker>();
  controls.scaleBar = &BuildScaleBar(map);
  controls.locationUnknown = &BuildLocationNote(map);
  // The handlers keep the controls by reference, so the controls must live as long as the surface
  // can report gestures.
  surface.onPan = [&controls](double dx, double dy) { controls.Pan(dx, dy); };
  surface.onZoom = [&controls](double factor) { controls.Zoom(factor); };
  surface.onTap = [&controls](state::ScreenPoint at) { controls.TapAt(at); };
  return surface;
}

platform::Text& CreateFacts(GameObject& panel, const Insets& area) {
  platform::Text& facts = Labels::Create(panel, "Facts", "", theme::kBodySize, theme::kOnForest.text);
  facts.alignH = platform::TextAlignH::Center;
  facts.alignV = platform::TextAlignV::Middle;
  facts.SetRaycastTarget(false);
  auto* rect = facts.rectTransform();
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  // The anchors span the panel, so the insets become a narrower width and a shifted centre. With
  // 40 on the left and 20 on the right the line is 60 narrower than the panel and its centre moves
  // 10 to the right.
  rect->SetAnchoredPosition({(area.left - area.right) / 2, -area.top});
  rect->SetSizeDelta({-(area.left + area.right), kFactsHeight});
  return facts;
}

}  // namespace

// The visited look is added last, so once shown it is drawn over the plain disc and number.
GameObject& RouteMapScene::BuildPin(GameObject* parent) {
  GameObject& pin = CreateMarker(*parent, "Pin", MapPin::kSize);
  auto& item = pin.AddComponent<MapPin>();
  CreateDisc(pin, "Disc", theme::kOnEmber.background);
  item.number = &CreateNumber(pin, "Number", theme::kSmallSize);
  AddVisitedLook(pin, item);
  return pin;
}

// Only the thickness is fixed here; a leg has no length until it is placed between two pins.
GameObject& RouteMapScene::BuildLeg(GameObject* parent) {
  platform::Image& line = Labels::CreateFill(*parent, "Leg", theme::kMoss);
  line.SetRaycastTarget(false);
  PlaceOnMap(line.gameObject(), {0, MapLeg::kThickness});
  line.gameObject().AddComponent<MapLeg>();
  return line.gameObject();
}

void RouteMapScene::Build() {
  ScreenFrame frame = ScreenFrame::Create();  // the title is the route's name
  auto& controls = frame.AddControls<RouteMapControls>();
  frame.OnBack([&controls] { controls.OpenObjectsScreen(); });
  frame.WireLanguagePair(controls);
  Transitions::Slide(frame.animator(), frame, RouteMapControls::enteringState, SlideDirection::InFromRight);
  // The object screen opens from the end of the slide, so the map has left the view before the
  // scene changes.
  Transitions::Slide(frame.animator(), frame, RouteMapControls::leavingState, SlideDirection::OutLeft)
      .AtEnd([&controls] { controls.OpenObjectScreen(); });

  controls.facts = &CreateFacts(*frame.panel, frame.contentArea);
  // A copy, so that the facts line keeps the full content area while the map gives up 70 units and
  // a gap above, and the button's height and a gap below.
  Insets mapArea = frame.contentArea;
  mapArea.top += kFactsHeight + theme::kGap;
  mapArea.bottom += theme::kButtonHeight + theme::kGap;
  controls.map = &BuildMap(*frame.panel, mapArea, controls);
  platform::Button& whereAmI = Buttons::Create(
      *frame.panel, "WhereAmIButton", {"Kur aš esu?", "Where am I?"},
      [&controls] { controls.CentreOnVisitor(); }, ButtonStyle::Secondary);
  Buttons::PlaceRow({&whereAmI}, frame.contentWidth(), theme::kButtonHeight, theme::kMargin);

  // Insets from the map's own edges: the scale bar and its gap at the bottom, the note at the top.
  // The note's 90 units are kept free even while it is hidden, so its appearing does not cover a
  // fitted pin.
  controls.routeArea = {0, theme::kGap + kScaleBarHeight, 0, kNoteHeight};
  controls.pinTemplate = BuildPin;
  controls.legTemplate = BuildLeg;
  controls.title = frame.title;
  controls.whereAmIButton = &whereAmI;
  controls.routeMapAnimator = &frame.animator();
}

}  // namespace glendrow::screens
