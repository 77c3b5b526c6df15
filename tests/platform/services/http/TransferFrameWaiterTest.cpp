// The loop's sleep between frames takes answers in as they come, against the content server on
// loopback; with nothing in flight it is the wrapped waiter's own sleep.

#include "platform/services/http/TransferFrameWaiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/services/http/CurlHttp.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

class RecordingWaiter : public FrameWaiter {
 public:
  void Sleep(double seconds) override {
    slept += seconds;
    ++sleeps;
  }
  bool WaitForInput(double) override { return ++inputWaits > 0; }
  double slept = 0;
  int sleeps = 0;
  int inputWaits = 0;
};

TEST(TransferFrameWaiterTest, SleepingFinishesTransfersAndStartsTheNextOnesWithoutAFrame) {
  test::TempDir root;
  for (int i = 0; i < 3; ++i) {
    std::filesystem::create_directories(root.path() / "storage/1");
    std::ofstream(root.path() / "storage/1" / (std::to_string(i) + ".txt")) << "file " << i;
  }
  test::ContentServerProcess server({"--root", root.str()});
  CurlHttp http;
  RecordingWaiter inner;
  TransferFrameWaiter waiter(inner, http);
  // A chain: each answer asks for the next file, as a download queue refills its window.
  std::vector<std::string> bodies;
  std::shared_ptr<HttpRequest> current;
  std::function<void(int)> fetch = [&](int i) {
    current = http.Get(server.baseUrl() + "storage/1/" + std::to_string(i) + ".txt");
    current->WhenDone([&, i] {
      bodies.push_back(current->text());
      if (i < 2) fetch(i + 1);
    });
  };
  fetch(0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (bodies.size() < 3 && std::chrono::steady_clock::now() < deadline) waiter.Sleep(0.02);
  EXPECT_EQ(bodies, (std::vector<std::string>{"file 0", "file 1", "file 2"}));
  EXPECT_EQ(http.activeTransfers(), 0u);

  const int sleepsBefore = inner.sleeps;
  waiter.Sleep(0.001);
  EXPECT_EQ(inner.sleeps, sleepsBefore + 1) << "with nothing in flight the wrapped waiter sleeps";
  EXPECT_TRUE(waiter.WaitForInput(0.001));
  EXPECT_EQ(inner.inputWaits, 1);
}

}  // namespace
}  // namespace glendrow::platform
