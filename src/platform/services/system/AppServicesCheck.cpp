// AppServices' asynchronous check on threads of its own (the single-threaded browser build runs
// it from the event loop instead, WebAppServicesCheck.cpp).
#include "platform/services/system/AppServices.h"

namespace glendrow::platform {

void AppServices::CheckAndFixDependenciesAsync(std::function<void(AppServicesStatus)> handler) {
  std::lock_guard lock(mutex_);
  checks_.emplace_back([this, handler = std::move(handler)] {
    const AppServicesStatus status = CheckDependencies();
    if (handler) handler(status);
  });
}

void AppServices::Join() {
  std::vector<std::thread> running;
  {
    std::lock_guard lock(mutex_);
    running.swap(checks_);
  }
  for (auto& thread : running)
    if (thread.joinable()) thread.join();
}

}  // namespace glendrow::platform
