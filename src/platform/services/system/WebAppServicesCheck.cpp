// AppServices' asynchronous check in the single-threaded browser build: the check runs from the
// page's event loop right after the call returns, as a thread of its own would run it.
#include <emscripten.h>

#include "platform/services/system/AppServices.h"

namespace glendrow::platform {
namespace {

struct PendingCheck {
  const AppServices* services;
  std::function<void(AppServicesStatus)> handler;
};

void RunCheck(void* argument) {
  std::unique_ptr<PendingCheck> check(static_cast<PendingCheck*>(argument));
  const AppServicesStatus status = check->services->CheckDependencies();
  if (check->handler) check->handler(status);
}

}  // namespace

void AppServices::CheckAndFixDependenciesAsync(std::function<void(AppServicesStatus)> handler) {
  emscripten_async_call(RunCheck, new PendingCheck{this, std::move(handler)}, 0);
}

void AppServices::Join() {}  // nothing runs beside the page's one thread

}  // namespace glendrow::platform
