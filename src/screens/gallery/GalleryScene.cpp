/*
 * Assembles the photo gallery's objects and connects them to one controller on the canvas. The
 * helpers each make one part; some store it in the controller themselves, others return it for
 * Build to store. Button callbacks hold a reference to the controller and only forward to it, so
 * the behaviour lives there. The pages come last: Build hands over BuildPage as the template, and
 * the controller's Create calls on it for each photo.
 */
#include "screens/gallery/GalleryScene.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/LoadingIndicator.h"
#include "screens/common/ModalPopup.h"
#include "screens/common/PagedScroll.h"
#include "screens/common/ScreenCanvas.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/Theme.h"
#include "screens/gallery/PhotoGalleryControls.h"
#include "widgets/ScrollSnapRect.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

// The notice's position is worked out from this height too, so a taller bar also moves the notice
// up.
constexpr float kBarHeight = 160;
constexpr float kPageLineWidth = 240;
constexpr float kPageLineHeight = 90;

// The pager: a full-screen paged scroll view whose content holds the pages.
widgets::ScrollSnapRect& CreatePager(GameObject& canvas, PhotoGalleryControls& controls) {
  GameObject& photos = GameObject::CreateUI("Photos", &canvas);
  photos.rectTransform()->SetSizeDelta(Layout::CanvasSize());
  photos.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  GameObject& content = GameObject::CreateUI("Content", &photos);
  PagedScroll::Create(photos, content);
  controls.photosParent = &content;
  // The controller's Create resizes this rect to the real screen; the canvas size set above is the
  // starting value.
  controls.scrollRect = photos.rectTransform();
  return photos.AddComponent<widgets::ScrollSnapRect>();
}

// The arrow gets no callback here. Build hands its object to the pager and the controller instead.
GameObject& CreateArrow(GameObject& canvas, const char* name, ArrowDirection direction) {
  platform::Button& arrow = Buttons::CreateArrow(canvas, name, direction, nullptr);
  // The side is also the horizontal anchor: 0 is the left edge, 1 the right. The margin changes
  // sign with it so that both arrows move inward.
  const float side = direction == ArrowDirection::Previous ? 0 : 1;
  Layout::Place(arrow.gameObject(), {side, 0.5f}, {side == 0 ? theme::kMargin : -theme::kMargin, 0},
                {Buttons::kArrowSize, Buttons::kArrowSize});
  return arrow.gameObject();
}

void CreateBar(GameObject& canvas, PhotoGalleryControls& controls) {
  platform::Button& back = ScreenFrame::CreateBackButton(canvas, {"\u2039 Kamera", "\u2039 Camera"},
                                                         [&controls] { controls.OpenARScreen(); });
  platform::Button& share =
      Buttons::Create(canvas, "ShareButton", {"Dalintis", "Share"}, [&controls] { controls.ShareImage(); });
  platform::Button& save =
      Buttons::Create(canvas, "SaveButton", {"Išsaugoti", "Save"}, [&controls] { controls.SavePhoto(); });
  // This button only opens the warning; the deletion itself hangs on the warning's confirm button.
  platform::Button& remove = Buttons::Create(canvas, "DeleteButton", {"Ištrinti", "Delete"},
                                             [&controls] { controls.ShowWarning(); });
  Buttons::PlaceRow({&back, &share, &save, &remove}, Layout::ColumnWidth() - 2 * theme::kMargin, kBarHeight,
                    theme::kMargin);
}

GameObject& CreateWarning(GameObject& canvas, PhotoGalleryControls& controls) {
  ModalPopup popup = ModalPopup::Create(canvas, "Warning",
                                        PopupText::Fixed({"Ištrinti šią nuotrauką?", "Delete this photo?"}));
  popup.AddButton("ConfirmDelete", {"Ištrinti", "Delete"}, [&controls] { controls.DeletePhoto(); });
  // Cancelling has to go through HideWarning, because ShowWarning also hid the arrows and they
  // must come back as the current page allows.
  popup.AddClosingButton(
      "Cancel", {"Atšaukti", "Cancel"}, [&controls] { controls.HideWarning(); }, ButtonStyle::Secondary);
  // Starts hidden until ShowWarning. The popup variable is a local handle; the root object is what
  // the controller keeps and switches.
  popup.root->SetActive(false);
  return *popup.root;
}

// The circle and the title are separate objects, so the controller holds both and SaveToGallery
// switches them together around its wait for the file.
void CreateSavingIndicator(GameObject& canvas, PhotoGalleryControls& controls) {
  GameObject& circle = LoadingIndicator::Create(canvas);
  Layout::Place(circle, {0.5f, 0.5f}, {0, 80}, {LoadingIndicator::kSize, LoadingIndicator::kSize});
  platform::Text& title = Labels::CreateLocalised(canvas, "LoadingTitle", {"Saugoma...", "Saving..."},
                                                  theme::kBodySize, theme::kOnShade.text);
  title.plate = theme::kOnShade.background;  // over the photo
  Labels::Centre(title);
  Layout::Place(title.gameObject(), {0.5f, 0.5f}, {0, -60}, {800, 80});
  title.gameObject().SetActive(false);
  controls.loadingCircle = &circle;
  controls.loadingTitle = &title.gameObject();
}

platform::Text& CreateNotice(GameObject& canvas) {
  platform::Text& notice = Labels::Create(canvas, "Notice", "", theme::kBodySize, theme::kOnShade.text);
  notice.plate = theme::kOnShade.background;  // over the photo
  Labels::Centre(notice);
  // Counted up from the bottom edge: margin, bar and gap come first, so the notice stays clear of
  // the buttons.
  Layout::Place(notice.gameObject(), {0.5f, 0}, {0, theme::kMargin + kBarHeight + theme::kGap + 50},
                {Layout::ColumnWidth() - 2 * theme::kMargin, 100});
  notice.gameObject().SetActive(false);
  return notice;
}

// The page line at the top, on a dark band so that it reads over any photo.
GameObject& CreatePageLine(GameObject& canvas) {
  platform::Image& band = Labels::CreateFill(canvas, "PageLine", platform::Color::Rgb(0x000000, 0.6f));
  band.SetRaycastTarget(false);
  Layout::Place(band.gameObject(), {0.5f, 1}, {0, -theme::kMargin}, {kPageLineWidth, kPageLineHeight});
  // The text is a child of the band. ShowPageLine finds it through the band, even while the band
  // is inactive, and shows the band only when there are at least two photos.
  Labels::Centre(Labels::Create(band.gameObject(), "Page", "", theme::kBodySize, theme::kParchment));
  band.gameObject().SetActive(false);
  return band.gameObject();
}

}  // namespace

// Used as the page template, so it runs once per photo. The parent must not be null; SpawnPhoto
// checks that before it instantiates a page.
GameObject& GalleryScene::BuildPage(GameObject* parent) {
  ImageSlot page = ImageSlot::Create(*parent, "Photo", Layout::CanvasSize());
  return *page.slot;
}

void GalleryScene::Build() {
  GameObject& canvas = ScreenCanvas::Create();
  Labels::CreateFill(canvas, "Background", platform::Color::Black());
  auto& controls = canvas.AddComponent<PhotoGalleryControls>();
  widgets::ScrollSnapRect& pager = CreatePager(canvas, controls);
  GameObject& previous = CreateArrow(canvas, "PreviousPhoto", ArrowDirection::Previous);
  GameObject& next = CreateArrow(canvas, "NextPhoto", ArrowDirection::Next);
  // The pager's two fields and the controller's field all point to the same arrow, so whichever of
  // them switches it last decides whether it shows.
  pager.prevButton = pager.previousPhoto = controls.previousPhoto = &previous;
  pager.nextButton = pager.nextPhoto = controls.nextPhoto = &next;
  CreateBar(canvas, controls);
  CreateSavingIndicator(canvas, controls);
  controls.notice = &CreateNotice(canvas);
  controls.pageLine = &CreatePageLine(canvas);
  controls.warning = &CreateWarning(canvas, controls);
  controls.scrollSnapRect = &pager;
  controls.photoTemplate = BuildPage;
  // Must follow the assignments above: SpawnPhoto returns without making a page while the template
  // or the pages' parent is unset.
  controls.Create();
}

}  // namespace glendrow::screens
