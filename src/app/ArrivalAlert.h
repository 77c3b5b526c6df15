#pragma once
// The silent arrival alert of a run: the arrival watcher and the banner it raises, on one object
// made at start that survives every scene load, so an arrival is noticed on whichever screen is
// up and each object arrives once per run. "Open" selects the object as the objects list does and
// opens its screen. The watcher measures to the object screen's reach; with the `arrival_alerts`
// setting off it watches nothing and the banner never shows.

namespace glendrow::screens {
class ArrivalBanner;
}

namespace glendrow::app {

class ArrivalAlert {
 public:
  static screens::ArrivalBanner& Install(bool arrivalAlerts);
};

}  // namespace glendrow::app
