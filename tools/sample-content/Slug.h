#pragma once
// File names for the storage: lower-case ASCII letters, digits and dashes, so that a storage address
// built by plain concatenation needs no escaping. Lithuanian letters lose their marks (ž -> z).

#include <string>

namespace glendrow::sample {

std::string Slug(const std::string& text);

}  // namespace glendrow::sample
