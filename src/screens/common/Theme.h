#pragma once
// The look every screen shares: a calm nature palette on flat, corner-free shapes, with type and
// touch sizes for the reference canvas (a finger needs about 140 units of height).

#include "platform/engine/Geometry.h"
#include "platform/engine/ui/Canvas.h"

namespace glendrow::screens::theme {

using platform::Color;

// Palette
inline constexpr Color kForest = Color::Rgb(0x1F4D36);     // deep green: backgrounds of the Lithuanian art
inline constexpr Color kPine = Color::Rgb(0x2E6B4A);       // lighter green: the English art, list rows
inline constexpr Color kMoss = Color::Rgb(0x8DB580);       // pale green: secondary art, outlines (no text)
inline constexpr Color kSage = Color::Rgb(0xC3D9B8);       // muted text: what is there but not now
inline constexpr Color kParchment = Color::Rgb(0xF6F1E4);  // warm off-white: cards, text on green
inline constexpr Color kInk = Color::Rgb(0x1E2A22);        // text on off-white
inline constexpr Color kEmber = Color::Rgb(0xB04E12);      // accent orange: primary buttons
inline constexpr Color kEmberDark = Color::Rgb(0x8A3A0C);  // accent for a second button beside the first
inline constexpr Color kBackdrop = Color::Rgb(0x000000, 0.6f);  // dims the screen behind a pop-up
// Under text on a picture (art, a photo, the camera): whatever the picture, off-white text on
// it keeps its contrast.
inline constexpr Color kShade = Color::Rgb(0x000000, 0.6f);

// Text and the background it is drawn on: every screen takes its text colours from these pairs.
// Each reads in sunlight: a contrast of at least 4.5:1 by the WCAG formula (3:1 for a large
// title). A background with alpha lies over a picture and is judged over black and over white.
struct TextPair {
  const char* name;
  Color text;
  Color background;
  bool largeTitle = false;
};

inline constexpr TextPair kOnForest{"text on the screen background", kParchment, kForest};
inline constexpr TextPair kMutedOnForest{"muted text on the screen background", kSage, kForest};
inline constexpr TextPair kOnPine{"text on rows and secondary buttons", kParchment, kPine};
inline constexpr TextPair kOnEmber{"text on primary buttons", kParchment, kEmber};
inline constexpr TextPair kOnEmberDark{"text on the delete target", kParchment, kEmberDark};
inline constexpr TextPair kOnCard{"text on cards and plain buttons", kInk, kParchment};
inline constexpr TextPair kAccentOnCard{"accent figures on cards", kEmberDark, kParchment};
inline constexpr TextPair kOnShade{"text over pictures", kParchment, kShade};

inline constexpr TextPair kTextPairs[] = {kOnForest,    kMutedOnForest, kOnPine,       kOnEmber,
                                          kOnEmberDark, kOnCard,        kAccentOnCard, kOnShade};

// Type sizes
inline constexpr float kTitleSize = 72;
inline constexpr float kSubtitleSize = 52;
inline constexpr float kBodySize = 44;
inline constexpr float kButtonTextSize = 48;
inline constexpr float kSmallSize = 36;

// The reference canvas every layout is written for.
inline constexpr platform::Vector2 kCanvasSize = platform::Canvas::kReferenceResolution;

// Spacing and touch sizes
inline constexpr float kMargin = 60;
inline constexpr float kGap = 30;
inline constexpr float kButtonHeight = 160;
inline constexpr float kMinTouchHeight = 140;
inline constexpr float kButtonWidth = 760;
inline constexpr float kButtonTextInset = 24;  // free room between a caption and its button's sides
inline constexpr float kCornerButtonSize = 140;
inline constexpr float kRowHeight = 200;
inline constexpr float kIconSlotSize = 160;
inline constexpr float kCardWidth = 900;
inline constexpr float kCardPadding = 50;

}  // namespace glendrow::screens::theme
