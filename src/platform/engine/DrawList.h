#pragma once
// What one frame shows, as a flat list of commands in drawing order (back to front).
// The UI and the 2D world write it; a Renderer draws it. Coordinates are screen pixels of the
// logical screen (for example 1080 x 1920), origin top-left, y down.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Texture.h"

namespace glendrow::platform {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };
enum class FontStyle { Normal, Bold };

struct TextStyle {
  float fontSize = 40;
  FontStyle fontStyle = FontStyle::Normal;
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
};

struct DrawCommand {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  Rect rect;           // destination, screen pixels, y down (x, y = top-left)
  float rotation = 0;  // degrees, clockwise on screen, about the rect's centre
  bool flipX = false;  // mirrored horizontally
  bool flipY = false;
  Color color;               // tint and alpha (alpha already multiplied by canvas groups)
  std::optional<Rect> clip;  // screen pixels, y down; nothing outside it is drawn
  // Quad: texture (null = solid colour) and the part of it to show, in texture pixels, y down.
  std::shared_ptr<Texture> texture;
  std::optional<Rect> source;
  // Text
  std::string text;
  TextStyle style;
};

struct DrawList {
  int screenWidth = 1080;
  int screenHeight = 1920;
  Color background = Color::Black();
  std::vector<DrawCommand> commands;
};

// Measures text as the renderer will draw it, so layout can size labels and scroll content.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Size in pixels of `text` laid out with `style`; wrapWidth <= 0 means one line per paragraph.
  virtual Vector2 Measure(const std::string& text, const TextStyle& style, float wrapWidth) = 0;

  static FontMetrics* Current();
  static void SetCurrent(FontMetrics* metrics);
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Whether this frame must be drawn at all (a window always; headless only when captured).
  virtual bool WantsFrame() const = 0;
  // True when the list was drawn; a window skips a list that looks like the one it shows.
  virtual bool Draw(const DrawList& list) = 0;
};

}  // namespace glendrow::platform
