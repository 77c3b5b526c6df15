#pragma once
// The main loop. One Engine exists per run (tests make one per case); Engine::Current() is it.
//
// Frame order (screens depend on it; keep it):
//   1. time        Time advances from the clock (scaled by timeScale)
//   2. fixed       FixedUpdate, once per accumulated fixedDeltaTime (at most 8 steps a frame)
//   3. input       the Input hook: pointer events, back, quit (the EventSystem runs here)
//   4. start       Start of components enabled since the last start phase
//   5. update      Update
//   6. requests    the Requests hook (HTTP transfers are driven here)
//   7. tasks       resumed tasks: seconds, real-time seconds, next frame, predicates, requests
//   8. late        LateUpdate
//   9. layout      the Layout hook (UI rectangles settle here)
//  10. render      the Render hook: drawing and screen captures
//  11. end         tasks waiting for the end of the frame (they see this frame's layout)
//  12. cleanup     deferred destroys, then a requested scene load (once its scene is ready)
// Hooks within a phase run in component creation order.
//
// Between frames the app's loop may sleep (FramePacer): the next frame comes at the display's
// pace while something moves, else when input arrives or a timed task is due. Whatever changes
// the screen on its own from frame to frame (an animation, a list in motion, a live picture)
// calls RequestNextFrame in each frame it is under way; the fixed step and game time count the
// time slept like any other.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/Time.h"

namespace glendrow::platform {

enum class FramePhase { Input, Requests, Layout, Render };

class Engine {
 public:
  explicit Engine(const Clock& clock);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return current_; }
  static Engine& Get();

  SceneManager& scenes() { return scenes_; }
  TaskScheduler& tasks() { return tasks_; }
  const TaskScheduler& tasks() const { return tasks_; }
  void AddHook(FramePhase phase, std::function<void()> hook);

  // Builds a scene at once (the first scene of a run); later loads go through LoadScene.
  void LoadFirstScene(const std::string& name);
  void Frame();
  void Quit() { quit_ = true; }
  // Something is under way that needs the next frame soon; asked afresh in every frame.
  void RequestNextFrame() { nextFrameRequested_ = true; }
  bool nextFrameRequested() const { return nextFrameRequested_; }
  // On a clock stepped by hand, a wait for work on another thread (a worker's decode) that must be
  // over before the next frame, so that every run takes its result at the same frame. Frame()
  // runs the waits first; the app's loop runs them before it starts timing a frame, so that a
  // wait is not counted as the work of either frame.
  void WaitBeforeNextFrame(std::function<void()> wait) { heldWaits_.push_back(std::move(wait)); }
  void FinishHeldWaits();
  // Real seconds until a waiting task is due (0: one waits for the next frame; infinity: none).
  double SecondsUntilTaskDue() const;
  bool quitRequested() const { return quit_; }
  // Destroys every object, persistent ones included, running their OnDisable and OnDestroy.
  void Shutdown();

  // Used by GameObject and Component.
  void Register(Component* component);
  void Activate(Component* component);
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  bool batching() const { return batchDepth_ > 0; }
  void RequestDestroy() { destroyRequested_ = true; }
  void DestroyTree(GameObject& object);

 private:
  template <class F>
  void ForEachRunning(F&& hook);
  void RunHooks(FramePhase phase);
  void RunFixedSteps();
  void RunStarts();
  void ProcessDestroys();
  void DestroyComponent(Component& component);
  void UnloadScene(Scene& scene);
  void Compact();

  static inline Engine* current_ = nullptr;
  const Clock& clock_;
  SceneManager scenes_;
  TaskScheduler tasks_;
  std::array<std::vector<std::function<void()>>, 4> hooks_;
  std::vector<Component*> registry_;
  std::vector<Component*> pendingAwake_;
  int batchDepth_ = 0;
  bool destroyRequested_ = false;
  bool quit_ = false;
  bool nextFrameRequested_ = false;
  std::vector<std::function<void()>> heldWaits_;
  double frameStartReal_ = 0;
  double fixedAccumulator_ = 0;
};

// Every component of type T on active objects of the loaded scenes (persistent ones included).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  auto& scenes = Engine::Get().scenes();
  for (Scene* scene : {&scenes.activeScene(), &scenes.persistentScene()})
    for (const auto& root : scene->roots())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive))
        if (!t->pendingDestroy() && (includeInactive || t->gameObject().activeInHierarchy()))
          found.push_back(t);
  return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace glendrow::platform
