/*
 * Executes parsed script steps one after another inside one coroutine: Start launches Run, and Run
 * awaits Execute, which picks the action by command name. Actions report trouble by writing
 * failure_, which Run inspects after each step and turns into result_ before asking the engine to
 * quit. Seen is the shared test of a condition, with empty text meaning that it holds; expect
 * steps call it once, wait-until repeatedly. Arguments are read without being checked, so the
 * script must have passed AutomationScript::Parse.
 */
#include "app/Automation.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/BackDispatch.h"
#include "app/LayoutCheck.h"
#include "app/TapCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Yield.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/camera/QrScanner.h"
#include "platform/services/camera/ScriptedCamera.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"

namespace glendrow::app {
namespace {

using namespace platform;

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// "Canvas/Panel/Title": the names from the scene root down.
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

// A text on one line: line breaks written as "\n".
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
  return line;
}

double Now() {
  return Time::realtimeSinceStartup();
}

// Counts a hit on a descendant or an ancestor of the target as a hit on the target, so a label
// inside a button does not count as covering it. A null hit gives false: the first loop never
// starts, and the second ends before its pointer becomes null.
bool IsRelated(const GameObject* hit, const GameObject* target) {
  for (const GameObject* o = hit; o; o = o->parent())
    if (o == target) return true;
  for (const GameObject* o = target; o; o = o->parent())
    if (o == hit) return true;
  return false;
}

}  // namespace

Automation::Automation(AutomationScript script, AutomationHooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)) {}

void Automation::Start() {
  StartCoroutine("Automation", Run());
}

Task Automation::Run() {
  // The step reference and current_ both point into script_.steps and are held while the coroutine
  // is suspended, so that vector must not change during a run.
  for (const AutomationStep& step : script_.steps) {
    current_ = &step;
    co_await Execute(step);
    if (!failure_.empty()) {
      result_ = {true, 1, "script line " + std::to_string(step.line) + ": " + step.source + ": " + failure_};
      std::cerr << "glendrow: " << result_.failure << std::endl;
      Engine::Get().Quit();
      co_return;
    }
    if (quit_) break;
  }
  current_ = nullptr;
  result_ = {true, 0, {}};
  Engine::Get().Quit();
}

// The indexing and the dereferenced optionals rely on Parse having checked the argument count and
// number formats of each command. A command name without a branch here would fall through and pass
// without doing anything.
Task Automation::Execute(const AutomationStep& step) {
  const std::string& c = step.command;
  const auto& a = step.args;
  if (c == "tap") {
    co_await Tap(a[0]);
  } else if (c == "drag") {
    co_await Drag(a[0], {static_cast<float>(*ParseNumber(a[1])), static_cast<float>(*ParseNumber(a[2]))},
                  *ParseSeconds(a[3]));
  } else if (c == "wait") {
    co_await WaitForSecondsRealtime(*ParseSeconds(a[0]));
  } else if (c == "frames") {
    for (long i = static_cast<long>(*ParseNumber(a[0])); i > 0; --i) co_await NextFrame{};
  } else if (c == "wait-until") {
    co_await WaitUntil(a);
  } else if (c.starts_with("expect-")) {
    Expect(step);
  } else if (c == "camera-qr" || c == "camera-image") {
    if (c == "camera-qr") co_await QrDecoderLoaded();
    if (failure_.empty()) ShowToCamera(c, a[0]);
  } else if (c == "set-location") {
    if (hooks_.setLocation) hooks_.setLocation(*ParseNumber(a[0]), *ParseNumber(a[1]));
  } else if (c == "language") {
    if (auto* localisation = Localisation::Instance())
      localisation->SetLanguage(a[0]);
    else
      failure_ = "there is no localisation layer";
  } else if (c == "set-pref") {
    SetPreference(a[0], static_cast<int>(*ParseNumber(a[1])));
  } else if (c == "screenshot") {
    Screenshot(a[0]);
    // Screenshot only requests the capture, so the file is looked for after the frame has ended.
    // If Screenshot has already failed, its more exact message is kept.
    co_await WaitForEndOfFrame{};
    if (failure_.empty() && !Files::Exists(a[0])) failure_ = "no screenshot was written";
  } else if (c == "texts") {
    WriteTexts(a[0]);
  } else if (c == "log-tail") {
    if (hooks_.logTail)
      for (const std::string& line : hooks_.logTail(static_cast<std::size_t>(*ParseNumber(a[0]))))
        std::cout << "log: " << line << '\n';
    std::cout.flush();
  } else if (c == "back") {
    DispatchBack();
    co_await NextFrame{};
  } else if (c == "mark") {
    mark_ = a[0];
  } else if (c == "quit") {
    quit_ = true;
  }
}

GameObject* Automation::Find(const std::string& path) const {
  auto& scenes = Engine::Get().scenes();
  if (GameObject* found = scenes.activeScene().Find(path)) return found;
  return scenes.persistentScene().Find(path);
}

// Stops at the first obstacle and describes it in failure_. The null test has to come first
// because the next two use the object.
GameObject* Automation::Target(const std::string& path) {
  GameObject* object = Find(path);
  if (!object) {
    failure_ = "no object at that path in scene '" + Engine::Get().scenes().activeScene().name() + "'";
  } else if (!object->activeInHierarchy()) {
    failure_ = "the object is not active";
  } else if (!TapCheck::ScreenCentre(*object)) {
    failure_ = "the object is neither a UI object nor a sprite in view of a camera";
  } else if (!EventSystem::current()) {
    failure_ = "the scene has no EventSystem";
  } else {
    return object;
  }
  return nullptr;
}

// Besides finding the centre, this raycasts there and refuses a point where the hit is neither the
// object nor its ancestor or descendant, because a drag pressed there would act on something else.
bool Automation::ScreenCentre(const std::string& path, Vector2& centre) {
  GameObject* object = Target(path);
  if (!object) return false;
  centre = *TapCheck::ScreenCentre(*object);
  GameObject* hit = EventSystem::current()->Raycast(centre);
  if (IsRelated(hit, object)) return true;
  failure_ = "its centre (" + std::to_string(int(centre.x)) + ", " + std::to_string(int(centre.y)) +
             ") is covered by " + (hit ? Quoted(hit->path()) : std::string("nothing that takes taps"));
  return false;
}

// The press goes in after this frame's layout, so an object shown in this very frame is aimed at
// where it is drawn; the tap then fails unless its click reached the aimed handler.
Task Automation::Tap(const std::string& path) {
  co_await WaitForEndOfFrame{};
  GameObject* target = Target(path);
  if (!target) co_return;
  EventSystem* events = EventSystem::current();
  TapAim aim;
  failure_ = TapCheck::Aim(*target, *events, aim);
  if (!failure_.empty()) co_return;
  const std::uint64_t clicks = events->clicksDelivered();
  events->Inject({InputEvent::Type::PointerDown, aim.centre});
  co_await NextFrame{};
  // Tested before aim.handler is used again, since the handler was found while the earlier event
  // system was current and a scene change may have removed it.
  if (EventSystem::current() != events) {
    failure_ = "the screen changed before the finger was lifted";
    co_return;
  }
  // The handler can become unusable in the frame between press and release, so it is asked again;
  // the assignment leaves failure_ empty when it is still usable.
  if (failure_ = TapCheck::WhyNotUsable(*aim.handler); !failure_.empty()) co_return;
  events->Inject({InputEvent::Type::PointerUp, aim.centre});
  co_await NextFrame{};
  // Both tests are needed. The count alone would accept a click that landed on another control,
  // and lastClicked alone would accept an older click on this same handler.
  if (events->clicksDelivered() == clicks || events->lastClicked() != aim.handler) {
    failure_ = "the tap did not reach it: it moved from under the finger";
    co_return;
  }
  co_await NextFrame{};
}

Task Automation::Drag(const std::string& path, Vector2 delta, double seconds) {
  Vector2 start;
  if (!ScreenCentre(path, start)) co_return;
  EventSystem::current()->Inject({InputEvent::Type::PointerDown, start});
  co_await NextFrame{};
  const double began = Now();
  for (double share = 0; share < 1;) {
    // The share follows elapsed time, not the frame count: with DX 200 and 0.5 s, a frame 0.125 s
    // in gives 0.25, and the pointer is 50 pixels from the start. Capping at 1 stops a late frame
    // from overshooting, and 0 seconds gives one move straight to the end.
    share = seconds > 0 ? std::min(1.0, (Now() - began) / seconds) : 1.0;
    if (share <= 0) share = 0.001;  // the first frame of a drag always moves
    // Fetched afresh each frame, because the drag itself may change the scene and leave a
    // different event system or none.
    if (EventSystem* events = EventSystem::current())
      events->Inject({InputEvent::Type::PointerMove, start + delta * static_cast<float>(share)});
    co_await NextFrame{};
  }
  if (EventSystem* events = EventSystem::current())
    events->Inject({InputEvent::Type::PointerUp, start + delta});
  co_await NextFrame{};
  co_await NextFrame{};
}

Task Automation::WaitUntil(const std::vector<std::string>& args) {
  // Counts the words of the condition including its kind; one word more is the timeout. For
  // example, "active Canvas/Panel 5" has fixed 2 and three words, so it waits up to 5 s, while
  // "text Canvas/Title 5" has just its three fixed words, so 5 is the text to find.
  const std::size_t fixed = args[0] == "text" ? 3 : 2;
  const double timeout =
      args.size() > fixed ? *ParseSeconds(args.back()) : AutomationScript::kDefaultWaitUntilTimeout;
  const std::vector<std::string> condition(args.begin() + 1, args.begin() + fixed);
  const double deadline = Now() + timeout;
  std::string seen = Seen(args[0], condition);
  // Looked at once a frame, like a frame wait, but as a condition: the loop may sleep between
  // frames while the app itself waits for something outside (a transfer) to happen.
  platform::WaitUntil settled([&] {
    seen = Seen(args[0], condition);
    return seen.empty() || Now() >= deadline;
  });
  if (!seen.empty() && Now() < deadline) co_await settled;
  // Success is tested before the timeout is reported, so a condition first met at the look that
  // passes the deadline still counts.
  if (seen.empty()) co_return;
  failure_ = "still not so after " + args.back() + " s: " + seen;
  if (args.size() == fixed) failure_ = "still not so after the default timeout: " + seen;
}

// The QR card is read back before it is shown, so a browser's decoder, loaded on first use, must
// be there first; elsewhere it always is and no frame passes.
Task Automation::QrDecoderLoaded() {
  const double deadline = Now() + AutomationScript::kDefaultWaitUntilTimeout;
  platform::WaitUntil loaded([&] { return QrScanner::DecoderReady() || Now() >= deadline; });
  if (!QrScanner::DecoderReady()) co_await loaded;
  if (!QrScanner::DecoderReady()) failure_ = "the QR decoder did not load";
}

void Automation::Expect(const AutomationStep& step) {
  std::string kind = step.command.substr(std::string("expect-").size());
  failure_ = Seen(kind, step.args);
}

// Kinds are told apart in order, and what is left at the end is taken to be "interactable" without
// a test, so a new kind needs its branch before that.
std::string Automation::Seen(const std::string& what, const std::vector<std::string>& args) const {
  if (what == "layout") return LayoutSeen();
  if (what == "scene") {
    const std::string& name = Engine::Get().scenes().activeScene().name();
    return name == args[0] ? std::string() : "the scene is " + Quoted(name);
  }
  const GameObject* object = Find(args[0]);
  // This comes before the "inactive" test, so a path that leads to no object does not count as
  // inactive.
  if (!object) return "no object at that path in scene '" + Engine::Get().scenes().activeScene().name() + "'";
  if (what == "text") {
    const Text* text = object->GetComponent<Text>();
    if (!text) return "the object has no Text";
    return text->text == args[1] ? std::string() : "the text is " + Quoted(text->text);
  }
  if (what == "inactive") return object->activeInHierarchy() ? "it is active" : std::string();
  // wait-until gives no flag and so means true; expect-active must give one, which Parse has
  // checked.
  const bool expected = args.size() < 2 || *ParseFlag(args[1]);
  if (what == "active") {
    const bool active = object->activeInHierarchy();
    return active == expected ? std::string() : active ? "it is active" : "it is not active";
  }
  const Selectable* selectable = object->GetComponent<Selectable>();
  if (!selectable) return "the object has no button or other control";
  const bool interactable = selectable->IsInteractable();
  return interactable == expected ? std::string()
         : interactable           ? "it is interactable"
                                  : "it is not interactable";
}

// Names the screen, its shape and language before the faults, so one line says where to look.
std::string Automation::LayoutSeen() const {
  const EventSystem* events = EventSystem::current();
  if (!events) return "the scene has no EventSystem";
  const SceneManager& scenes = Engine::Get().scenes();
  const std::vector<std::string> faults =
      LayoutCheck::Faults({&scenes.activeScene(), &scenes.persistentScene()}, *events);
  if (faults.empty()) return {};
  const Vector2 screen = Canvas::screenSize();
  std::string seen = "screen " + Quoted(Engine::Get().scenes().activeScene().name()) + " at " +
                     std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)) + " in " +
                     Localisation::Current() + ": " + std::to_string(faults.size()) + " faults";
  for (const std::string& fault : faults) seen += "\n  " + fault;
  return seen;
}

void Automation::Screenshot(const std::string& file) {
  ScreenCapture* capture = ScreenCapture::Current();
  if (!capture) {
    failure_ = "there is no screen to capture";
    return;
  }
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) Files::CreateFolder(parent.string());
  Files::Delete(file);  // so that an old file cannot pass for this capture
  capture->CaptureScreenshot(file);
}

void Automation::WriteTexts(const std::string& file) {
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) Files::CreateFolder(parent.string());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const Text* label : FindObjectsOfType<Text>()) {
    if (label->text.empty()) continue;
    out << PathOf(label->gameObject()) << '\t' << OneLine(label->text) << '\n';
  }
  // Flushing brings out write errors while they can still be reported. A file that could not be
  // opened fails here too, as the stream keeps its error state through the loop.
  if (!out.flush()) failure_ = "the texts could not be written";
}

void Automation::ShowToCamera(const std::string& command, const std::string& what) {
  if (!hooks_.camera) {
    failure_ = "there is no camera to put a picture in front of";
    return;
  }
  ScriptedCamera& camera = hooks_.camera();
  // ShowQr explains a refusal through why, and that text becomes the failure.
  if (std::string why; command == "camera-qr" && !camera.ShowQr(what, &why)) failure_ = why;
  if (command == "camera-image" && !camera.ShowImageFile(what)) failure_ = "the picture file cannot be read";
}

// Saved at once, as the app saves a visit, so that the screens and the next run read it alike.
void Automation::SetPreference(const std::string& key, int value) {
  PreferenceStore* store = PreferenceStore::Instance();
  if (!store) {
    failure_ = "there is no preference store";
    return;
  }
  store->SetInt(key, value);
  if (!store->Save()) failure_ = "the preferences could not be saved";
}

}  // namespace glendrow::app
