#pragma once
// Holds a durable write half-way: the first sync of a temp file in `folder` that the recorded calls
// see waits inside the sync until Release(), so a test can look at the disk while that write is in
// flight, for as long as it needs and without sleeping. The recorded calls wait with it (the fault
// runs under their lock). A hold lasts 20 s at most and then says so (expired()): a thread that
// should not have waited for the write, such as the frames' own, fails its test instead of hanging
// it. Destroying it releases the sync; the state is shared with the fault, which may run after this
// object has gone.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

#include "support/RecordedFileSystemCalls.h"

namespace glendrow::test {

class HeldSync {
 public:
  HeldSync(RecordedFileSystemCalls& calls, std::filesystem::path folder) : state_(std::make_shared<State>()) {
    calls.fault = [state = state_, folder = std::move(folder)](const RecordedFileSystemCalls::Call& call) {
      if (call.kind != RecordedFileSystemCalls::Kind::SyncFile ||
          std::filesystem::path(call.path).parent_path() != folder)
        return 0;
      std::unique_lock lock(state->mutex);
      if (state->held) return 0;
      state->held = true;
      state->changed.notify_all();
      state->expired = !state->changed.wait_for(lock, kLongestHold, [&] { return state->released; });
      return 0;
    };
  }
  ~HeldSync() { Release(); }
  HeldSync(const HeldSync&) = delete;
  HeldSync& operator=(const HeldSync&) = delete;

  // True once a sync is held (false when none came within the limit).
  bool WaitUntilHeld(std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, limit, [&] { return state_->held; });
  }
  bool held() const {
    std::lock_guard lock(state_->mutex);
    return state_->held;
  }
  bool expired() const {
    std::lock_guard lock(state_->mutex);
    return state_->expired;
  }
  void Release() {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
    bool expired = false;
  };
  static constexpr std::chrono::seconds kLongestHold{20};
  std::shared_ptr<State> state_;
};

}  // namespace glendrow::test
