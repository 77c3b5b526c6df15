/*
 * Keeps a camera's newest picture in one texture. Play puts the feed in a list and opens its
 * source; the engine hook then walks the list in the input phase, and each refresh moves a new
 * picture, if there is one, into the texture. The list has no lock, so feeds are played, stopped
 * and refreshed on one thread.
 */
#include "platform/services/camera/CameraFeed.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace glendrow::platform {
namespace {

constexpr int kPlaceholderSize = 16;  // what a feed shows before its first picture

// Feeds between Play and Stop; main thread only.
std::vector<CameraFeed*>& Playing() {
  static std::vector<CameraFeed*> feeds;
  return feeds;
}

void Forget(CameraFeed* feed) {
  auto& feeds = Playing();
  feeds.erase(std::remove(feeds.begin(), feeds.end(), feed), feeds.end());
}

}  // namespace

CameraFeed::CameraFeed(std::string deviceName, int requestedWidth, int requestedHeight)
    : deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight),
      texture_(MemoryTexture::Solid(kPlaceholderSize, kPlaceholderSize, 0x000000ff)) {}

CameraFeed::~CameraFeed() {
  // The list holds raw pointers, so a feed left in it would be refreshed after its destruction.
  Stop();
}

void CameraFeed::Play() {
  if (wanted_) return;
  wanted_ = true;
  // The texture still holds the last picture of an earlier Play; clearing this marks it as old.
  hasFrame_ = false;
  Playing().push_back(this);
  OpenSource();
}

void CameraFeed::Stop() {
  if (!wanted_) return;
  wanted_ = false;
  source_.reset();
  openedOn_ = nullptr;
  Forget(this);
}

void CameraFeed::OpenSource() {
  source_.reset();
  // Recorded even when the open fails, so Refresh tries again only once the installed service
  // differs, not every frame.
  openedOn_ = CameraService::Instance();
  if (openedOn_) source_ = openedOn_->Open(deviceName_, requestedWidth_, requestedHeight_);
  if (!source_)
    Log::Warning("The camera '" + deviceName_ + "' could not be opened" +
                 (openedOn_ ? "" : ": no camera service"));
}

bool CameraFeed::didUpdateThisFrame() const {
  return updatedFrame_ == Time::frameCount();
}

void CameraFeed::Refresh() {
  if (!wanted_ || refreshedFrame_ == Time::frameCount()) return;
  // Set before the picture is taken, so a second call in the same frame returns early even when
  // the first found nothing.
  refreshedFrame_ = Time::frameCount();
  if (CameraService::Instance() != openedOn_) OpenSource();
  if (!source_) return;
  PixelBuffer frame;
  if (!source_->TakeFrame(frame)) return;
  texture_->Replace(std::move(frame));
  hasFrame_ = true;
  updatedFrame_ = refreshedFrame_;
}

void CameraFeed::RefreshPlaying() {
  for (CameraFeed* feed : Playing()) feed->Refresh();
}

void CameraFeed::AddFrameHook(Engine& engine) {
  engine.AddHook(FramePhase::Input, [&engine] {
    RefreshPlaying();
    // A live picture changes on its own: the loop keeps its frames coming while one plays.
    const auto& playing = Playing();
    if (std::any_of(playing.begin(), playing.end(), [](const CameraFeed* f) { return f->isPlaying(); }))
      engine.RequestNextFrame();
  });
}

}  // namespace glendrow::platform
