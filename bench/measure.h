// Clocks and process figures for the benchmark.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kt::bench {

inline double wallMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Processor time used by this process so far, user and system.
inline double cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// The most resident memory this process has had, in MiB.
inline double peakMiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  double kib = 0;
  if (f) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atof(line + 6);
    std::fclose(f);
  }
  if (kib == 0) {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    kib = static_cast<double>(u.ru_maxrss);
  }
  return kib / 1024;
}

}  // namespace kt::bench
