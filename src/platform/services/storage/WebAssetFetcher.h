#pragma once
// The asset folder of the page in the browser. The page's first package holds only what the
// first screens draw (the fonts, the start screen's art); the rest, listed one path a line
// (relative to the asset folder) in the folder's late-assets.txt, is fetched from the page's own
// "assets/" once the first frame is drawn, and each file is written whole into its place in one
// call, so a reader finds it complete or not at all. Until then the AssetArrival says it is still
// coming. A fetch that fails is tried again a few times; after that the file counts as arrived
// and its reader finds it missing, as on a desktop without it.

#include <string>
#include <vector>

#include "platform/services/storage/AssetArrival.h"

namespace glendrow::platform {

class WebAssetFetcher {
 public:
  // Reads the list: the arrivals of the page's asset folder at `assetFolder`.
  static const AssetArrival* Open(const std::string& assetFolder);
  // Starts the fetches; the page is told once every listed file is in (it then offers the whole
  // page, these files too, to its service worker).
  static void Start();

  // The page's answer (called from its script).
  static void OnFetched(int id, bool ok);

 private:
  static void Fetch(int id);
  static void Retry(void* id);
  static void NoteArrived(int id);

  struct Late {
    std::string path;  // relative to the asset folder, and to the page's "assets/"
    int tries = 0;
  };
  inline static std::string folder_;
  inline static std::vector<Late> late_;
  inline static int waiting_ = 0;
  inline static AssetArrival arrival_;
};

}  // namespace glendrow::platform
