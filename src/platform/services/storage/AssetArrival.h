#pragma once
// Which files of the asset folder are still on their way. An installed app has every one from the
// start and keeps no such list (Files then says every asset is there); a page in the browser
// brings its large ones after its first frame and notes each here as it lands, so that whatever
// reads one of them can first ask, and wait between frames until it is there.

#include <set>
#include <string>
#include <string_view>

namespace glendrow::platform {

class AssetArrival {
 public:
  // `path` (relative to the asset folder, "habitats/forest.png") is on its way.
  void Expect(std::string path);
  // `path` is in place, or will not come.
  void Arrive(std::string_view path);
  // True when no file at `path` or under the folder `path` ("habitats") is still on its way;
  // an empty path asks about the whole asset folder.
  bool Arrived(std::string_view path) const;

 private:
  std::set<std::string, std::less<>> coming_;
};

}  // namespace glendrow::platform
