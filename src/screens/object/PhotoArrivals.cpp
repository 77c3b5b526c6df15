/*
 * Each frame compares the photo list's size with the count last handled; a change adds the pages
 * first, then repeats set-up if needed.
 */
#include "screens/object/PhotoArrivals.h"

#include "screens/object/ObjectScreenControls.h"

namespace glendrow::screens {

void PhotoArrivals::Start() {
  if (controls) seen_ = controls->photos->size();
}

void PhotoArrivals::Update() {
  if (!controls) return;
  const std::size_t count = controls->photos->size();
  if (count == seen_) return;
  controls->AddPhotoPages();
  // seen_ still holds the old count here: going from 1 to 2 runs setData again, going from 2 to 3
  // only adds a page.
  if (seen_ <= 1) controls->setData();
  seen_ = count;
}

}  // namespace glendrow::screens
