// How a colour looks to a pupil: simulated colour-vision deficiencies (Machado, Oliveira and
// Fernandes 2009, full severity, in linear RGB), CIELAB, the CIEDE2000 colour difference and
// the WCAG contrast ratio. Used by the palette tests to judge the palettes' colours.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace kt::vision {

// Channels are linear light, with the screen's gamma curve already undone, and run from 0 to 1.
// The matrices, the luminance weights and the Lab conversion hold only for such values, never for
// raw colour bytes.
struct Linear {
  double r, g, b;
};
struct Lab {
  double L, a, b;
};

enum class Sight { Normal, Protanopia, Deuteranopia, Tritanopia };
// A sight added to the enum must be added here too, since the tests loop over this list.
constexpr std::array<Sight, 4> kSights = {Sight::Normal, Sight::Protanopia, Sight::Deuteranopia,
                                          Sight::Tritanopia};

inline const char* name(Sight s) {
  switch (s) {
    case Sight::Normal:
      return "normal";
    case Sight::Protanopia:
      return "protanopia";
    case Sight::Deuteranopia:
      return "deuteranopia";
    case Sight::Tritanopia:
      return "tritanopia";
  }
  return "?";
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Rows give the new red, green and blue. Each row sums to 1 within rounding, which is what leaves
// greys unchanged.
inline const Matrix& matrix(Sight s) {
  static const Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  static const Matrix kProtan = {{{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}}};
  static const Matrix kDeutan = {{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};
  static const Matrix kTritan = {{{1.255528, -0.076749, -0.178779},
                                  {-0.078411, 0.930809, 0.147602},
                                  {0.004733, 0.691367, 0.303900}}};
  switch (s) {
    case Sight::Protanopia:
      return kProtan;
    case Sight::Deuteranopia:
      return kDeutan;
    case Sight::Tritanopia:
      return kTritan;
    case Sight::Normal:
      break;
  }
  return kIdentity;
}

// Undoes the sRGB curve for a channel in 0 to 1: 0x77 is 119 / 255 = 0.467 and decodes to about
// 0.184.
inline double decode(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline Linear linear(std::uint32_t rgb) {
  return {decode(((rgb >> 16) & 0xFF) / 255.0), decode(((rgb >> 8) & 0xFF) / 255.0),
          decode((rgb & 0xFF) / 255.0)};
}

// A colour outside the screen's gamut is shown as the nearest it can show.
inline Linear seenAs(Linear c, Sight s) {
  const Matrix& m = matrix(s);
  auto row = [&](std::size_t i) {
    // Saturated colours do leave the range: under protanopia pure green gives a red of 1.052583,
    // cut to 1, and pure blue gives -0.204868, raised to 0.
    return std::clamp(m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b, 0.0, 1.0);
  };
  return {row(0), row(1), row(2)};
}

inline double luminance(Linear c) {
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

inline double contrast(std::uint32_t x, std::uint32_t y) {
  double a = luminance(linear(x)), b = luminance(linear(y));
  // Taking the lighter colour on top makes the argument order irrelevant. White on black gives
  // 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

inline Lab lab(Linear c) {
  // Dividing by the white point makes x, y and z all 1 for white, so its a and b come out at 0.
  // The y row already sums to 1.
  double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
  double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
  double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
  auto f = [](double t) {
    constexpr double d = 6.0 / 29;
    // The straight piece takes over near black, where the cube root is too steep. Both pieces give
    // 6/29 at the join, and t = 0 gives 4/29, hence L = 0.
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double ciede2000(Lab p, Lab q) {
  constexpr double kPi = 3.14159265358979323846;
  auto rad = [&](double deg) { return deg * kPi / 180; };
  auto pow7 = [](double v) { return std::pow(v, 7); };
  const double k25 = pow7(25);
  double cbar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
  // Stretches a for dull colours: g is 0.5 near grey and falls towards 0 as chroma grows.
  double g = 0.5 * (1 - std::sqrt(pow7(cbar) / (pow7(cbar) + k25)));
  double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    // Grey has no hue. The 0 lets h1 + h2 below stand for the other colour's hue alone.
    if (a == 0 && b == 0) return 0.0;
    double h = std::atan2(b, a) * 180 / kPi;
    return h < 0 ? h + 360 : h;
  };
  double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  double dl = q.L - p.L, dc = c2 - c1, dh = 0;
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    // Takes the short way round the hue circle: from 350 to 10 degrees is -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
  double lbar = (p.L + q.L) / 2, cb = (c1 + c2) / 2, hbar = h1 + h2;
  if (c1 * c2 != 0) {
    if (std::abs(h1 - h2) <= 180)
      hbar /= 2;
    else
      hbar = hbar < 360 ? (hbar + 360) / 2 : (hbar - 360) / 2;
  }
  double t = 1 - 0.17 * std::cos(rad(hbar - 30)) + 0.24 * std::cos(rad(2 * hbar)) +
             0.32 * std::cos(rad(3 * hbar + 6)) - 0.20 * std::cos(rad(4 * hbar - 63));
  double theta = 30 * std::exp(-std::pow((hbar - 275) / 25, 2));
  double rc = 2 * std::sqrt(pow7(cb) / (pow7(cb) + k25));
  double l50 = (lbar - 50) * (lbar - 50);
  double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  double sc = 1 + 0.045 * cb, sh = 1 + 0.015 * cb * t;
  // Never positive, and strongest for saturated blues with a mean hue near 275, where it ties
  // chroma and hue differences together.
  double rt = -std::sin(rad(2 * theta)) * rc;
  double x = dl / sl, y = dc / sc, z = dH / sh;
  return std::sqrt(x * x + y * y + z * z + rt * y * z);
}

// How far apart two screen colours look to a pupil with the given sight.
inline double difference(std::uint32_t x, std::uint32_t y, Sight s) {
  // The sight is simulated in linear light before the Lab conversion, as the matrices require.
  return ciede2000(lab(seenAs(linear(x), s)), lab(seenAs(linear(y), s)));
}

}  // namespace kt::vision
