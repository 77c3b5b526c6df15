/*
 * Compares a draw list with a copy of the one last remembered, so that a caller can skip a frame
 * that would look the same. The cheap checks of size, background and command count come first,
 * then each command with its texture's version. Versions are stored apart because both lists can
 * point to the same texture, whose current version would equal itself.
 */
#include "platform/render/PresentedFrame.h"

#include <algorithm>

namespace glendrow::platform {
namespace {

bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.fontStyle == b.fontStyle && a.alignH == b.alignH &&
         a.alignV == b.alignV && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

// Everything but the texture's pixels, which the caller compares by version.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  // A new DrawCommand field that affects the picture must be compared here, or changing it leaves
  // the old frame showing.
  return a.kind == b.kind && a.rect == b.rect && a.rotation == b.rotation && a.flipX == b.flipX &&
         a.flipY == b.flipY && a.color == b.color && a.clip == b.clip && a.texture == b.texture &&
         a.source == b.source && a.text == b.text && SameStyle(a.style, b.style);
}

std::uint64_t VersionOf(const DrawCommand& command) {
  return command.texture ? command.texture->version() : 0;
}

}  // namespace

bool PresentedFrame::Matches(const DrawList& list) const {
  if (!valid_ || list.screenWidth != list_.screenWidth || list.screenHeight != list_.screenHeight ||
      list.background != list_.background || list.commands.size() != list_.commands.size())
    return false;
  // The counts are equal by now, so one index serves both lists and the versions.
  for (std::size_t i = 0; i < list.commands.size(); ++i)
    if (!SameCommand(list.commands[i], list_.commands[i]) ||
        VersionOf(list.commands[i]) != textureVersions_[i])
      return false;
  return true;
}

void PresentedFrame::Remember(const DrawList& list) {
  list_ = list;
  textureVersions_.resize(list.commands.size());
  std::transform(list.commands.begin(), list.commands.end(), textureVersions_.begin(), VersionOf);
  valid_ = true;
}

}  // namespace glendrow::platform
