#pragma once
// Waits for durable writes made on a writer's thread, spinning on their done flags: false (instead
// of hanging) when they are not all done within 20 s.

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/services/storage/DurableWriter.h"

namespace glendrow::test {

inline bool WritesDone(const std::vector<std::shared_ptr<const platform::PendingWrite>>& writes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (const auto& write : writes)
    while (!write->isDone())
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      else
        std::this_thread::yield();
  return true;
}

}  // namespace glendrow::test
