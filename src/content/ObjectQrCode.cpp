/*
 * Joins base address, path and id into one text, which matching rebuilds and compares.
 */
#include "content/ObjectQrCode.h"

#include "content/APICaller.h"

namespace glendrow::content {

std::string ObjectQrCode::For(std::int32_t objectId) {
  return For(APICaller::baseAddress(), objectId);
}

std::string ObjectQrCode::For(std::string_view baseAddress, std::int32_t objectId) {
  std::string text(baseAddress);
  // No separator is added, so the base address must bring its own trailing slash.
  text += qrCodePath;
  text += std::to_string(objectId);
  return text;
}

bool ObjectQrCode::Matches(std::string_view scanned, std::int32_t objectId) {
  return scanned == For(objectId);
}

}  // namespace glendrow::content
