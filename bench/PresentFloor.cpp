// The floor a frame of the window build costs, for bench_screens: a bare SDL program that opens a
// window of the app's size on the same display, takes SDL's software renderer as the app does
// where the GL driver draws on the CPU (its frames shown without that driver), and presents one
// full-window picture every frame (copied 1:1, blending off) at 60 frames a second. It writes
// each frame's work (clear, copy, present) in milliseconds, one a line, as the app's
// --frame-times does, so both are read alike.
//
//   glendrow-present-floor WIDTH HEIGHT PICTURE FRAMES OUT

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

namespace {

int SoftwareDriver() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i)
    if (SDL_RendererInfo info;
        SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
      return i;
  return -1;
}

// The picture scaled to the window once, as the app uploads a photo at the size it is drawn.
SDL_Texture* WindowPicture(SDL_Renderer* renderer, const char* file, int width, int height) {
  SDL_Surface* loaded = IMG_Load(file);
  if (!loaded) return nullptr;
  SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Texture* texture = nullptr;
  if (fitted && converted && SDL_BlitScaled(converted, nullptr, fitted, nullptr) == 0)
    texture = SDL_CreateTextureFromSurface(renderer, fitted);
  SDL_FreeSurface(converted);
  SDL_FreeSurface(fitted);
  SDL_FreeSurface(loaded);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT PICTURE FRAMES OUT\n", argv[0]);
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]), frames = std::atoi(argv[4]);
  // As the app shows the software renderer's frames where the GL driver draws on the CPU: without
  // a texture of that driver in between (SDL's "accelerated" window framebuffer).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("present floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        width, height, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, SoftwareDriver(), SDL_RENDERER_TARGETTEXTURE) : nullptr;
  SDL_Texture* picture = renderer ? WindowPicture(renderer, argv[3], width, height) : nullptr;
  if (!picture) {
    std::fprintf(stderr, "no window, renderer or picture: %s\n", SDL_GetError());
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(16667);
  std::vector<float> work;
  auto next = Clock::now();
  constexpr int kFirstFrames = 10;  // the window is mapped in them; the app's marked frames come later
  for (int i = -kFirstFrames; i < frames; ++i) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
    }
    const auto start = Clock::now();
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (i >= 0) work.push_back(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
    next += period;
    std::this_thread::sleep_until(next);  // the pace of a 60 Hz display, not a wait for a result
  }
  std::ofstream out(argv[5]);
  for (float ms : work) out << ms << '\n';
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return out ? 0 : 1;
}
