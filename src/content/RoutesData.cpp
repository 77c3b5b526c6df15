/*
 * Turns one feed route into a RouteData, creating its objects in feed order and adding up their
 * sizes and media counts. The route joins the list last, with all its objects in place.
 */
#include "content/RoutesData.h"

namespace glendrow::content {

void RoutesData::updateRouteData(const RouteJsonObject& _route) {
  auto route = std::make_shared<RouteData>();
  route->name_lt = _route.name_lt;
  route->name_en = _route.name_en;
  route->id = _route.id;
  route->sizeOfPhotos = 0;
  for (const AttractionJsonObject& o : _route.routeobjs) {
    auto object = RouteSubCategory::Create(o.name_lt, o.name_en, o.description_lt, o.description_en, o.id,
                                           o.latitude, o.longitude, o.enviroment_id, o.paukstis_id,
                                           o.sutartiniai_zenklais, o.nuotraukos, o.lt_audio, o.en_audio);
    // Already final here, since sizes come from the feed and not from finished downloads. It must
    // be read before the object is moved away.
    route->sizeOfPhotos += object->sizeOfMedia;
    requestedMedia_ += object->requestedMediaCount();
    route->routeObjects.push_back(std::move(object));
  }
  routes->push_back(std::move(route));
}

}  // namespace glendrow::content
