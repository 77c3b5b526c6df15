/*
 * Builds the start scene's object tree in code and hands its parts to one StartScreenControls
 * through public pointers. Helpers create the art, titles and pop-ups; Build and the pop-up
 * helpers store the results in the controls, which later show or hide them by language and
 * download state. The button callbacks capture the controls by reference, so that component must
 * live as long as the buttons. Siblings created later are drawn on top, so the order of calls in
 * Build is also the paint order.
 */
#include "screens/start/StartScene.h"

#include "content/APICaller.h"
#include "content/ContentStores.h"
#include "content/DataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/Labels.h"
#include "screens/common/LanguagePair.h"
#include "screens/common/Layout.h"
#include "screens/common/ModalPopup.h"
#include "screens/common/ScreenCanvas.h"
#include "screens/common/Theme.h"
#include "screens/start/StartArt.h"
#include "screens/start/StartScreenControls.h"
#include "state/BirdManager.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {

using platform::Color;
using platform::GameObject;
using platform::Text;

namespace {

constexpr float kProgressHeight = 48;
// Kept free at the right end of the progress row: the track is inset by this width plus one gap,
// so the megabytes never run into the bar.
constexpr float kProgressTextWidth = 300;

// The parser and the managers hold plain pointers to the same stores, so `stores` must outlive
// them all. BirdManager survives scene changes, which means the stores must outlive this scene
// too.
void CreateServices(content::ContentStores& stores) {
  GameObject::Create("APICaller").AddComponent<content::APICaller>();
  auto& parser = GameObject::Create("DataParser").AddComponent<content::DataParser>();
  parser.routesDataObject = &stores.routes;
  parser.birdsDataObject = &stores.birds;
  parser.seasonsDataObject = &stores.seasons;
  parser.environmentsDataObject = &stores.environments;
  auto& routes = GameObject::Create("RouteAndObjectManager").AddComponent<state::RouteAndObjectManager>();
  routes.routesData = &stores.routes;
  routes.seasonsData = &stores.seasons;
  // Each later build of this scene makes another BirdManager, which destroys itself in its Start
  // when one is already registered.
  GameObject::Create("BirdManager").AddComponent<state::BirdManager>().birdsData = &stores.birds;
}

// The painted landscape of the asset folder; without it a background with a band of lighter colour
// across its lower part: the two languages differ in colours so that a switch is visible at once.
GameObject& CreateBackgroundArt(GameObject& canvas, const char* name, Color sky, Color land) {
  GameObject& background = Labels::CreateFill(canvas, name, sky).gameObject();
  // The object's name is also the picture's file name, so renaming the object changes which asset
  // is looked up. The sky fill stays underneath as the picture's parent.
  if (AddArtPicture(background, std::string("start/") + name + ".png")) return background;
  auto& band = Labels::CreateFill(background, "Land", land);
  // The last argument is the inset from the top: on a canvas 1000 units high it is 620, which
  // leaves the band the lower 380.
  band.gameObject().rectTransform()->Stretch(0, 0, 0, Layout::CanvasSize().y * 0.62f);
  return background;
}

// "Glendrow" over a subtitle in one language. The subtitle lies on a shade: the painted sky behind
// it turns light at the horizon and would take its contrast.
GameObject& CreateTitleArt(GameObject& canvas, const char* name, const std::string& subtitle) {
  GameObject& title = GameObject::CreateUI(name, &canvas);
  Layout::Place(title, {0.5f, 1}, {0, -420}, {960, 320});
  Text& word = Labels::Create(title, "Name", "Glendrow", theme::kTitleSize * 1.6f, theme::kParchment);
  word.fontStyle = platform::FontStyle::Bold;
  word.alignH = platform::TextAlignH::Center;
  // The title box is 320 high. An inset of 120 from the bottom gives the name the upper 200, and
  // the subtitle's top inset of 200 leaves it the lower 120, so the two meet without overlapping.
  // Change these three numbers together.
  word.gameObject().rectTransform()->Stretch(0, 120, 0, 0);
  Text& line = Labels::Create(title, "Subtitle", subtitle, theme::kSubtitleSize, theme::kOnShade.text);
  line.plate = theme::kOnShade.background;
  line.alignH = platform::TextAlignH::Center;
  line.alignV = platform::TextAlignV::Bottom;
  line.gameObject().rectTransform()->Stretch(0, 0, 0, 200);
  return title;
}

// The pop-ups' art: a frame behind the cards, one per language, painted or in a plain colour.
GameObject& CreatePopupArt(GameObject& popupRoot, const char* name, Color frame) {
  GameObject& art = GameObject::CreateUI(name, &popupRoot);
  // The frame is 60 wider than the card, so 30 shows on each side of a centred card. Its height is
  // fixed and does not follow the card's content.
  Layout::Place(art, {0.5f, 0.5f}, {0, 0}, {theme::kCardWidth + 60, 900});
  if (!AddArtPicture(art, std::string("start/") + name + ".png"))
    art.AddComponent<platform::Image>().SetColor(frame);
  // A new child is added last and would cover the card. The second language's art also goes in at
  // 1 and pushes the first to 2, so both still lie below the card.
  art.transform().SetSiblingIndex(1);  // over the dimmed backdrop, under the card
  return art;
}

// Under the message: a bar filling with the share delivered, and the megabytes beside it.
void CreateDownloadProgress(const ModalPopup& popup, StartScreenControls& controls) {
  GameObject& progress = GameObject::CreateUI("Progress", popup.card);
  // Taking the button row's index moves the row down by one: message 0, row 1, progress 2 becomes
  // message 0, progress 1, row 2.
  progress.transform().SetSiblingIndex(popup.buttonRow->transform().GetSiblingIndex());
  auto& size = progress.AddComponent<platform::LayoutElement>();
  // Equal minimum and preferred heights keep the layout from squeezing the bar when the card is
  // short of room.
  size.minHeight = size.preferredHeight = kProgressHeight;
  platform::Image& track = Labels::CreateFill(progress, "Track", theme::kMoss);
  Layout::Stretch(track.gameObject(), {0, 0, kProgressTextWidth + theme::kGap, 0});
  track.SetRaycastTarget(false);
  platform::Image& fill = Labels::CreateFill(track.gameObject(), "Fill", theme::kPine);
  fill.SetRaycastTarget(false);
  // The fill starts with no width. ShowProgress later moves this anchor's x to the share
  // delivered: 10 of 40 MB gives 0.25, a quarter of the track.
  fill.rectTransform()->SetAnchorMax({0, 1});
  Text& megabytes = Labels::Create(progress, "DownloadedSize", "", theme::kSmallSize, theme::kInk);
  megabytes.alignH = platform::TextAlignH::Right;
  megabytes.alignV = platform::TextAlignV::Middle;
  Layout::Place(megabytes.gameObject(), {1, 0.5f}, {0, 0}, {kProgressTextWidth, kProgressHeight});
  // CheckIfDataDownloaded shows the bar only when the feeds are incomplete; if only media are
  // missing, the pop-up opens without it.
  progress.SetActive(false);
  controls.downloadProgress = &progress;
  controls.downloadProgressFill = fill.rectTransform();
  controls.downloadedSize = &megabytes;
}

ModalPopup CreateDownloadingPopup(GameObject& canvas, StartScreenControls& controls) {
  // This first text is a placeholder in Lithuanian: the controls set the label in the current
  // language before they show the pop-up.
  ModalPopup popup = ModalPopup::Create(canvas, "DownloadingPopUp",
                                        PopupText::SetByScreen(StartScreenControls::kDownloadingLabelStart));
  controls.lt_background_popup = &CreatePopupArt(*popup.root, "lt_background_popup", theme::kForest);
  controls.en_background_popup = &CreatePopupArt(*popup.root, "en_background_popup", theme::kPine);
  // Closing also stops the DownloadInProgress task, so the label and the bar are no longer updated
  // by it.
  popup.AddClosingButton("CloseButton", {"Uždaryti", "Close"},
                         [&controls] { controls.CloseDownloadingPopup(); });
  controls.downloadingPopUp = popup.root;
  controls.downloadingLabel = popup.message;
  CreateDownloadProgress(popup, controls);
  return popup;
}

ModalPopup CreateConfirmationPopup(GameObject& canvas, StartScreenControls& controls) {
  ModalPopup popup = ModalPopup::Create(canvas, "DownloadConfirmationPopup",
                                        PopupText::Fixed({"Bus atsiųsta", "Download size"}));
  Text& size =
      Labels::Create(*popup.card, "BytesToDownload", "", theme::kTitleSize, theme::kAccentOnCard.text);
  size.alignH = platform::TextAlignH::Center;
  size.fontStyle = platform::FontStyle::Bold;
  // Same move as for the progress bar: the size lands between the message and the buttons.
  size.transform().SetSiblingIndex(popup.buttonRow->transform().GetSiblingIndex());
  // OK does more than hide the pop-up: it sets userConfirmation, which DownloadInProgress waits
  // for after a successful download before it closes the downloading pop-up.
  popup.AddClosingButton("OkButton", {"Gerai", "OK"}, [&controls] { controls.CloseConfirmationPopup(); });
  controls.downloadConfirmationPopup = popup.root;
  controls.bytesToDownload = &size;
  return popup;
}

}  // namespace

void StartScene::Build(content::ContentStores& stores) {
  CreateServices(stores);

  // Created before the widgets, because the helpers fill its fields and the callbacks need the
  // reference.
  auto& controls = GameObject::Create("StartScreen").AddComponent<StartScreenControls>();
  GameObject& canvas = ScreenCanvas::Create();
  controls.lt_background = &CreateBackgroundArt(canvas, "lt_background", theme::kForest, theme::kPine);
  controls.en_background = &CreateBackgroundArt(canvas, "en_background", theme::kPine, theme::kMoss);
  controls.lt_title = &CreateTitleArt(canvas, "lt_title", "Paukščių takais");
  controls.en_title = &CreateTitleArt(canvas, "en_title", "Bird trails");

  // Each language button lives in the art of the other language, so the art toggle shows only
  // the button that switches away from the current language.
  const LanguagePair languages = LanguagePair::Create(canvas);
  languages.OnSwitched([&controls] { controls.ToggleLanguageButtonsAndTitle(); });
  languages.englishButton->transform().SetParent(&controls.lt_background->transform());
  languages.lithuanianButton->transform().SetParent(&controls.en_background->transform());

  // The collection button is placed from the same -400, one button height and one gap lower; with
  // a height of 100 and a gap of 20 that would be -520. Move both together.
  Buttons::CreateCentred(canvas, "RoutesButton", {"Maršrutai", "Routes"},
                         [&controls] { controls.OpenRoutesScreen(); }, ButtonStyle::Primary, {0, -400});
  // The collection button appears once the app has that screen; a button must never lead nowhere.
  if (scene::Exists(scene::kCollection))
    Buttons::CreateCentred(canvas, "CollectionButton", {"Paukščių kolekcija", "Bird collection"},
                           [&controls] { controls.OpenCollectionScreen(); }, ButtonStyle::Secondary,
                           {0, -400 - theme::kButtonHeight - theme::kGap});

  // Built last so that they cover the rest of the screen, with the confirmation on top because
  // both can be open at once. Hiding them does not affect the pointers already stored in the
  // controls.
  CreateDownloadingPopup(canvas, controls).root->SetActive(false);
  CreateConfirmationPopup(canvas, controls).root->SetActive(false);
}

}  // namespace glendrow::screens
