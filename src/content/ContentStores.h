#pragma once
// The four content stores of a run. The app makes one and hands it to the scene builders, which
// point the services and screens at its members, so every holder shares the same stores.

#include "content/BirdsData.h"
#include "content/EnvironmentsData.h"
#include "content/RoutesData.h"
#include "content/SeasonsData.h"

namespace glendrow::content {

struct ContentStores {
  BirdsData birds;
  SeasonsData seasons;
  EnvironmentsData environments;
  RoutesData routes;
};

}  // namespace glendrow::content
