/*
 * Builds the slug in one pass over the UTF-8 bytes, copying what is allowed, replacing known
 * letters and turning the rest into dashes.
 */
#include "Slug.h"

#include <array>
#include <utility>

namespace glendrow::sample {

namespace {

// The two-byte UTF-8 forms of the Lithuanian letters, lower and upper case.
constexpr std::array<std::pair<const char*, char>, 18> kLetters = {{
    {"ą", 'a'},
    {"č", 'c'},
    {"ę", 'e'},
    {"ė", 'e'},
    {"į", 'i'},
    {"š", 's'},
    {"ų", 'u'},
    {"ū", 'u'},
    {"ž", 'z'},
    {"Ą", 'a'},
    {"Č", 'c'},
    {"Ę", 'e'},
    {"Ė", 'e'},
    {"Į", 'i'},
    {"Š", 's'},
    {"Ų", 'u'},
    {"Ū", 'u'},
    {"Ž", 'z'},
}};

}  // namespace

std::string Slug(const std::string& text) {
  std::string slug;
  // Adds no dash at the start or after another one, so "a, b" becomes a-b.
  auto separate = [&slug] {
    if (!slug.empty() && slug.back() != '-') slug.push_back('-');
  };
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      slug.push_back(static_cast<char>(c));
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      slug.push_back(static_cast<char>(c - 'A' + 'a'));
      ++i;
    } else if (c < 0x80) {
      separate();
      ++i;
    } else {
      // The lead byte gives the character's length: 2 for "ž", 3 for an en dash. Skipping the
      // whole character keeps its later bytes from being read as separate ones.
      std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
      char plain = 0;
      for (const auto& [letter, ascii] : kLetters) {
        if (text.compare(i, length, letter) == 0) plain = ascii;
      }
      if (plain != 0) {
        slug.push_back(plain);
      } else {
        separate();
      }
      i += length;
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  // Text without a usable character still needs a file name.
  return slug.empty() ? "file" : slug;
}

}  // namespace glendrow::sample
