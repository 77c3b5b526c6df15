#pragma once
// Hands a file of the page's file system to the visitor as a download (the browser's own save),
// the way a web page puts a picture into a phone's downloads or photos.

#include <string>

namespace glendrow::platform {

class WebDownload {
 public:
  // False when the file cannot be read.
  static bool Offer(const std::string& path, const std::string& downloadName);
};

}  // namespace glendrow::platform
