#pragma once
// The start screen's painted art: pictures from the asset folder ("start/lt_background.png" and
// the like, painted by tools/scene-art) that cover the rectangle of an art object.

#include <string>

namespace glendrow::platform {
class GameObject;
}

namespace glendrow::screens {

// Puts the asset folder's picture `file` under `art` as a child "Picture" that covers art's
// rectangle, keeping the picture's aspect (cropped, never stretched). Missing picture: `art` is
// left as it was, one warning names the file, and the result is false, so the caller can paint
// its plain colours instead.
bool AddArtPicture(platform::GameObject& art, const std::string& file);

}  // namespace glendrow::screens
