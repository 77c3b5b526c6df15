#pragma once
// The mobile app-services SDK's start-up check, as a small platform service. The check looks at
// the native pieces the SDK needs and reports a status to a completion handler that runs on a
// thread of its own; the handler must touch no app state (it may log or fetch DefaultInstance,
// both safe from any thread). Check threads are joined by Join and at destruction, so the
// service outlives every handler it started.
//
// On the desktop the native pieces are the SDL libraries the app was built against (the linked
// versions must be at least the built ones) and the font files the renderer draws with. Nothing
// can be fixed here, so a missing piece is reported as it is.

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace glendrow::platform {

enum class AppServicesStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

std::string_view AppServicesStatusName(AppServicesStatus status);

// The SDK's default app, brought up on first request.
struct AppServicesApp {
  std::string name;
};

class AppServices {
 public:
  // The fonts the renderer uses by default.
  static std::vector<std::filesystem::path> DefaultRequiredFiles();

  explicit AppServices(std::vector<std::filesystem::path> requiredFiles = DefaultRequiredFiles());
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // The installed service, else a desktop one made on first use with the default files.
  static AppServices& Instance();
  static void SetInstance(AppServices* services);

  // Checks on a new thread and calls `handler` there with the result.
  void CheckAndFixDependenciesAsync(std::function<void(AppServicesStatus)> handler);
  // The check itself, on the caller's thread.
  AppServicesStatus CheckDependencies() const;
  // Brings the SDK up once; safe from any thread.
  const AppServicesApp& DefaultInstance();
  bool started() const { return started_.load(); }
  // Waits for every check thread started so far.
  void Join();

 private:
  std::vector<std::filesystem::path> requiredFiles_;
  std::mutex mutex_;
  std::vector<std::thread> checks_;
  std::once_flag startOnce_;
  AppServicesApp app_;
  std::atomic<bool> started_{false};
  inline static std::atomic<AppServices*> installed_{nullptr};
};

}  // namespace glendrow::platform
