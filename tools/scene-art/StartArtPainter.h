#pragma once
// Paints the start screen's art: a portrait landscape with birds for each language (a Curonian
// lagoon and dunes at dawn for Lithuanian, a forest lake for English) and the frame the start
// screen's pop-ups sit on. The lower half stays dark and calm, so the buttons read on top of it.

#include "Image.h"

namespace glendrow::art {

enum class ArtLanguage { Lithuanian, English };

sample::Image PaintStartBackground(ArtLanguage language, int width, int height);
sample::Image PaintPopupArt(ArtLanguage language, int width, int height);

}  // namespace glendrow::art
