// The reference for the window's sweep: a bare SDL2 program that shows 100 positions in
// 4.02 s, as little as a program can do for it: one line drawn into the picture, the picture
// uploaded and copied to the window once (smoothly scaled to fill a full screen), one sleep
// on the event queue until the next position. Run under the same X server as the program.
// With --first-frame, the bare start instead: a window of the size the program opens on this
// screen, created at that size, and the milliseconds from before SDL starts to its first
// picture presented.
// Usage: kt_reference_sweep [--fullscreen | --first-frame W H]
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Processor milliseconds and voluntary context switches (wake-ups) of the whole process.
void usage(double& cpuMs, long& wakeups) {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  cpuMs = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
          static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
  wakeups = u.ru_nvcsw;
}

long peakKiB() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

int firstFrame(int w, int h) {
  const auto t0 = std::chrono::steady_clock::now();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* win =
      SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, 0) : nullptr;
  SDL_Texture* t =
      r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 400)
        : nullptr;
  if (!t) return 1;
  std::vector<std::uint32_t> px(640 * 400, 0x000080);
  SDL_UpdateTexture(t, nullptr, px.data(), 640 * 4);
  SDL_RenderCopy(r, t, nullptr, nullptr);
  SDL_RenderPresent(r);
  std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
  std::printf("%.1f\n", ms.count());
  SDL_Quit();
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--first-frame") == 0)
    return firstFrame(std::atoi(argv[2]), std::atoi(argv[3]));
  bool full = argc > 1 && std::strcmp(argv[1], "--fullscreen") == 0;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, full ? "linear" : "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                   400, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
  SDL_Texture* t =
      r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 400)
        : nullptr;
  if (!t) return 1;
  std::vector<std::uint32_t> px(640 * 400, 0);
  double cpu0 = 0, cpu1 = 0;
  long wake0 = 0, wake1 = 0;
  usage(cpu0, wake0);
  const Uint64 perSecond = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  for (int k = 0; k < 100; ++k) {
    for (int x = 100; x < 540; ++x) px[static_cast<std::size_t>((50 + 3 * k) * 640 + x)] = 0xFF55FF;
    SDL_UpdateTexture(t, nullptr, px.data(), 640 * 4);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    // 20101 passes of 2 us a position.
    Uint64 due = start + perSecond * 40202 * static_cast<Uint64>(k + 1) / 1000000;
    for (;;) {
      Uint64 now = SDL_GetPerformanceCounter();
      if (now >= due) break;
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>((due - now) * 1000 / perSecond) + 1) &&
          e.type == SDL_QUIT)
        return 0;
    }
  }
  usage(cpu1, wake1);
  // What the benchmark reads: processor ms and wake-ups of the sweep, peak memory in KiB.
  std::printf("%.1f %ld %ld\n", cpu1 - cpu0, wake1 - wake0, peakKiB());
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
