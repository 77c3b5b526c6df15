/*
 * Connects the browser's position watch to the location interface. Start asks the page for a
 * watch, and the page answers later through the two exported C functions, which pass to static
 * methods that act on current_. A watch_ of 0 or more means a watch is held; -1 means none, and
 * answers are then dropped.
 */
#include "platform/services/location/WebLocation.h"

#include <emscripten.h>

// The page's side, in web/glendrow-library.js.
extern "C" {
int glendrow_js_location_available();
int glendrow_js_location_watch(int highAccuracy);
void glendrow_js_location_clear(int watch);
}

namespace glendrow::platform {

extern "C" {
// KEEPALIVE exports the function and stops the linker from removing it, as no C++ code calls it.
EMSCRIPTEN_KEEPALIVE void glendrow_location_reading(double latitude, double longitude, double altitude,
                                                    double accuracy, double timestamp) {
  WebLocation::OnReading({static_cast<float>(latitude), static_cast<float>(longitude),
                          static_cast<float>(altitude), static_cast<float>(accuracy), timestamp});
}
EMSCRIPTEN_KEEPALIVE void glendrow_location_refused(int permissionDenied) {
  WebLocation::OnRefused(permissionDenied != 0);
}
}

WebLocation::WebLocation() : enabled_(glendrow_js_location_available() != 0) {
  current_ = this;
}

WebLocation::~WebLocation() {
  // Ends the page's watch along with the object.
  Stop();
  if (current_ == this) current_ = nullptr;
}

// The update distance has no browser counterpart: every reading is kept.
void WebLocation::Start(float desiredAccuracyInMeters, float) {
  if (!enabled_) {
    status_ = LocationServiceStatus::Failed;
    return;
  }
  // One watch at a time: a repeated start keeps the existing one and its accuracy.
  if (watch_ >= 0) return;
  status_ = LocationServiceStatus::Initializing;
  // Below 100 metres the precise mode is requested: 10 passes 1, 100 passes 0.
  watch_ = glendrow_js_location_watch(desiredAccuracyInMeters < 100 ? 1 : 0);
}

void WebLocation::Stop() {
  if (watch_ >= 0) glendrow_js_location_clear(watch_);
  watch_ = -1;
  status_ = LocationServiceStatus::Stopped;
}

void WebLocation::OnReading(const LocationInfo& reading) {
  // An answer that arrives after Stop must not set a stopped service running again.
  if (!current_ || current_->watch_ < 0) return;
  current_->last_ = reading;
  // Also lifts a Failed left by a time-out, as the watch is still held.
  current_->status_ = LocationServiceStatus::Running;
}

void WebLocation::OnRefused(bool permissionDenied) {
  if (!current_ || current_->watch_ < 0) return;
  // Not set back in this object, so after a Stop the next Start fails at once.
  if (permissionDenied) current_->enabled_ = false;
  // A reading that is only late (time-out, no fix yet) leaves a running service running.
  if (permissionDenied || current_->status_ != LocationServiceStatus::Running)
    current_->status_ = LocationServiceStatus::Failed;
}

}  // namespace glendrow::platform
