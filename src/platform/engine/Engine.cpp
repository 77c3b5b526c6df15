/*
 * Runs the frame: it advances time, calls components and hooks phase by phase, resumes waiting
 * tasks, and leaves destruction and scene changes to the end. New components enter one flat
 * registry, and each stores its own index there. Destroying a component only blanks its slot, so
 * loops by index stay valid until Compact closes the gaps. Awake and enabling come first, Start
 * follows in its own phase, and only started components get the update calls. GameObject marks
 * what is to go and requests it; ProcessDestroys carries it out.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Log.h"

namespace glendrow::platform {

void ScheduleWait(ScheduledTask* root, std::coroutine_handle<> handle, WaitRequest request) {
  Engine::Get().tasks().Wait(root, handle, std::move(request));
}

Engine::Engine(const Clock& clock) : clock_(clock) {
  assert(!current_ && "one Engine at a time");
  current_ = this;
  Time::Reset(&clock_);
}

// current_ is cleared only after Shutdown, because the OnDisable and OnDestroy calls it makes may
// still use Engine::Get().
Engine::~Engine() {
  Shutdown();
  current_ = nullptr;
  Time::Reset(nullptr);
}

Engine& Engine::Get() {
  assert(current_ && "no Engine running");
  return *current_;
}

void Engine::AddHook(FramePhase phase, std::function<void()> hook) {
  hooks_[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void Engine::RunHooks(FramePhase phase) {
  for (auto& hook : hooks_[static_cast<std::size_t>(phase)]) hook();
}

void Engine::LoadFirstScene(const std::string& name) {
  UnloadScene(scenes_.activeScene());
  scenes_.LoadNow(name);
}

void Engine::Register(Component* component) {
  component->registryIndex_ = registry_.size();
  registry_.push_back(component);
  if (batching())
    pendingAwake_.push_back(component);
  else if (component->ShouldAwake())
    Activate(component);
}

void Engine::Activate(Component* component) {
  // DestroyComponent reads this flag too: a component that never awoke gets no OnDestroy.
  component->awoken_ = true;
  component->Awake();
  component->RefreshEnabled();
}

// Batches nest, and only the end of the outermost one awakes the components Register held back.
void Engine::EndBatch() {
  if (--batchDepth_ > 0) return;
  // The loop needs a list of its own: an Awake that calls Instantiate opens a new batch, which
  // fills pendingAwake_ again.
  auto pending = std::exchange(pendingAwake_, {});
  // Components awoken here may create more; those are not batched and awake at once.
  for (Component* c : pending)
    if (c->ShouldAwake()) Activate(c);
}

template <class F>
void Engine::ForEachRunning(F&& hook) {
  // The count is fixed beforehand, so components created by a hook wait for the next pass.
  // Indexing stays valid when such a creation makes the registry reallocate.
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c && c->started_ && c->enabledDelivered_ && !c->pendingDestroy_) hook(*c);
  }
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  for (int i = 0; i < 8 && step > 0 && fixedAccumulator_ >= step; ++i) {
    fixedAccumulator_ -= step;
    ForEachRunning([](Component& c) { c.FixedUpdate(); });
  }
  if (fixedAccumulator_ >= step) fixedAccumulator_ = 0;  // too far behind: drop the backlog
}

// The enabled state is read as the loop gets to each component, so one that an earlier Start
// enables further along still starts in this pass.
void Engine::RunStarts() {
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c && !c->started_ && c->enabledDelivered_ && !c->pendingDestroy_) {
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::FinishHeldWaits() {
  std::vector<std::function<void()>> waits;
  // Swapped out before running, so a wait that registers another one adds it to the emptied list
  // for the next call.
  waits.swap(heldWaits_);
  for (const auto& wait : waits) wait();
}

void Engine::Frame() {
  FinishHeldWaits();
  nextFrameRequested_ = false;
  frameStartReal_ = clock_.Now();
  Time::BeginFrame(frameStartReal_);
  RunFixedSteps();
  RunHooks(FramePhase::Input);
  RunStarts();
  ForEachRunning([](Component& c) { c.Update(); });
  RunHooks(FramePhase::Requests);
  tasks_.ResumeFrameWaits(Time::frameCount(), Time::time(), Time::realtimeSinceStartup());
  ForEachRunning([](Component& c) { c.LateUpdate(); });
  RunHooks(FramePhase::Layout);
  RunHooks(FramePhase::Render);
  tasks_.ResumeEndOfFrame();
  ProcessDestroys();
  // The old scene is torn down, with its OnDestroy calls, before the new one is put in place.
  if (scenes_.PendingLoadReady()) {
    UnloadScene(scenes_.activeScene());
    scenes_.ApplyPendingLoad();
  }
  Compact();
}

double Engine::SecondsUntilTaskDue() const {
  // Game time stands at this frame's start; it has gone on since by the real time spent.
  const double now = clock_.Now();
  // At half speed, with game time 10 and 0.2 real seconds since the frame began, this gives 10.1.
  const double scaledNow = Time::time() + (now - frameStartReal_) * Time::timeScale();
  return tasks_.SecondsUntilDue(scaledNow, now, Time::timeScale());
}

// OnDisable comes before OnDestroy, and only if the component had been told it was enabled. The
// destroyed_ check makes a repeated call harmless.
void Engine::DestroyComponent(Component& c) {
  if (c.destroyed_) return;
  c.pendingDestroy_ = true;
  if (c.enabledDelivered_) {
    c.enabledDelivered_ = false;
    c.OnDisable();
  }
  c.destroyed_ = true;
  tasks_.StopAll(&c);
  if (c.awoken_) c.OnDestroy();
  tasks_.StopAll(&c);  // OnDestroy may not start new work that outlives the component
  if (c.registryIndex_ < registry_.size() && registry_[c.registryIndex_] == &c)
    registry_[c.registryIndex_] = nullptr;
}

// Marks the whole subtree again, which covers children added since the request, then finishes the
// children before the object's own components. Nothing is freed here; the caller drops the owning
// pointer.
void Engine::DestroyTree(GameObject& object) {
  object.MarkPendingDestroy();
  for (auto* child : object.transform().children()) DestroyTree(*child);
  for (auto& c : object.components_) DestroyComponent(*c);
}

void Engine::ProcessDestroys() {
  if (!destroyRequested_) return;
  // Cleared before any callback runs, so a Destroy made from OnDestroy raises it again for the
  // next frame.
  destroyRequested_ = false;
  for (Scene* scene : {&scenes_.activeScene(), &scenes_.persistentScene()}) {
    // Collected first and removed afterwards, because erasing during the walk would change the
    // lists being walked.
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    for (const auto& root : scene->roots())
      root->Walk(true, [&](const GameObject& o) {
        auto& mutableObject = const_cast<GameObject&>(o);
        // Only the topmost marked object is listed, since its subtree goes with it: if Panel is
        // destroyed, its child Title is marked too but not listed. Components are listed singly
        // only when their object stays.
        if (o.pendingDestroy_ && !(o.parent() && o.parent()->pendingDestroy_))
          objects.push_back(&mutableObject);
        else if (!o.pendingDestroy_)
          for (auto& c : o.components_)
            if (c->pendingDestroy_) components.push_back(c.get());
        return true;
      });
    for (Component* c : components) {
      DestroyComponent(*c);
      auto& list = c->gameObject_->components_;
      std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
    }
    for (GameObject* o : objects) {
      DestroyTree(*o);
      // A child is owned by its parent's transform and a root by its scene, so the erase that
      // frees the object must pick the right list.
      auto& siblings = o->parent() ? o->parent()->transform_->children_ : scene->mutableRoots();
      std::erase_if(siblings, [o](const auto& owned) { return owned.get() == o; });
    }
  }
}

void Engine::UnloadScene(Scene& scene) {
  // Callbacks run for every root before any object is freed, so an OnDestroy can still reach other
  // objects of the scene.
  for (const auto& root : scene.roots()) DestroyTree(*root);
  scene.mutableRoots().clear();
}

void Engine::Shutdown() {
  FinishHeldWaits();
  UnloadScene(scenes_.activeScene());
  UnloadScene(scenes_.persistentScene());
  Compact();
}

// Keeps creation order, which is the order hooks run in, and rewrites the stored indices that
// DestroyComponent uses to find a slot.
void Engine::Compact() {
  if (std::find(registry_.begin(), registry_.end(), nullptr) == registry_.end()) return;
  std::erase(registry_, nullptr);
  for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
}

}  // namespace glendrow::platform
