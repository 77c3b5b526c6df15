// Frames per second of a list screen drawn headless with the software renderer at phone size:
// backgrounds, then 30 rows, each an image, two texts and an outline, inside a clipped viewport.

#include <benchmark/benchmark.h>

#include <string>

#include "Harness.h"
#include "platform/engine/DrawList.h"
#include "platform/render/SdlRenderer.h"

namespace {

using namespace glendrow::platform;

// Times the software renderer on one fixed list of 243 draw commands. The list is built once,
// before the timed loop, from a generated picture and from small helpers that each fill in one
// command. Backgrounds are appended first and rows after them, so the list runs from back to
// front. The loop then only draws, which keeps the cost of building the screen out of the figures.
std::shared_ptr<MemoryTexture> Photo() {
  PixelBuffer p{256, 256, {}};
  // Pixels are appended four bytes at a time, so y must be the outer loop to give row order. At x
  // = 200, y = 100 the bytes are 200, 100, 172, 255.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      p.rgba.insert(p.rgba.end(), {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), 255});
  return std::make_shared<MemoryTexture>(std::move(p));
}

DrawCommand Quad(Rect rect, Color color, std::shared_ptr<Texture> texture = nullptr) {
  DrawCommand c;
  c.rect = rect, c.color = color, c.texture = std::move(texture);
  return c;
}

DrawCommand Label(Rect rect, std::string text, float size, FontStyle face, Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.rect = rect, c.color = color, c.text = std::move(text);
  c.style.fontSize = size, c.style.fontStyle = face, c.style.alignV = TextAlignV::Middle;
  return c;
}

DrawList ListScreen(const std::shared_ptr<Texture>& photo) {
  DrawList list;
  const Rect viewport{0, 180, 1080, 1740};
  list.commands.push_back(Quad({0, 0, 1080, 1920}, Color::Rgb(0xf2efe6)));
  list.commands.push_back(Quad({0, 0, 1080, 180}, Color::Rgb(0x2e5d3a)));
  list.commands.push_back(Label({40, 0, 1000, 180}, "Maršrutai", 64, FontStyle::Bold, Color::White()));
  // 1740 / 30 gives 58, so the last row starts at 1862 and ends at 1920, the viewport's bottom.
  // The two text rectangles overlap by 10, but their middles lie 22 apart.
  const float rowHeight = viewport.height / 30;
  for (int i = 0; i < 30; ++i) {
    const float y = viewport.y + i * rowHeight;
    std::vector<DrawCommand> row{
        Quad({20, y + 2, 1040, rowHeight - 4}, Color::White()),
        Quad({30, y + 4, rowHeight - 8, rowHeight - 8}, Color::White(), photo),
        Label({110, y, 600, rowHeight / 2 + 6}, "Pajūrio kopų takas " + std::to_string(i + 1), 26,
              FontStyle::Bold, Color::Rgb(0x202020)),
        Label({110, y + rowHeight / 2 - 4, 600, rowHeight / 2},
              "Aplankyta " + std::to_string(i % 7) + " iš 7", 20, FontStyle::Normal,
              Color::Rgb(0x606060, 0.9f)),
        // The outline, as four thin edges.
        Quad({20, y + 2, 1040, 2}, Color::Rgb(0x2e5d3a)),
        Quad({20, y + rowHeight - 4, 1040, 2}, Color::Rgb(0x2e5d3a)),
        Quad({20, y + 2, 2, rowHeight - 4}, Color::Rgb(0x2e5d3a)),
        Quad({1058, y + 2, 2, rowHeight - 4}, Color::Rgb(0x2e5d3a)),
    };
    for (DrawCommand& c : row) {
      // Only row commands get the clip; the two backgrounds and the heading keep the default.
      c.clip = viewport;
      list.commands.push_back(std::move(c));
    }
  }
  return list;
}

void BM_RenderListScreen(benchmark::State& state) {
  SdlRendererSettings settings;
  settings.headless = true;
  settings.renderEveryFrame = true;
  auto renderer = SdlRenderer::Create(settings);
  // Returning here keeps the null renderer from being used below.
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  auto photo = Photo();
  const DrawList list = ListScreen(photo);
  for (auto _ : state) {
    renderer->Draw(list);
    benchmark::ClobberMemory();
  }
  // With UseRealTime the rate is per second of wall time, not CPU time.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rasterisations"] = renderer->Stats().textRasterisations;
}
BENCHMARK(BM_RenderListScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return glendrow::bench::RunHarnessBenchmarks(argc, argv, "a 30-row list screen, built");
}
