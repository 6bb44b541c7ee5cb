// The nets drawn to scale: the cone's sector has the angle 360° × r / ℓ worked out here from
// the figure's own lengths, its arc is as long as the base circle that touches it, and each
// base closes the edge it stands on, in the layout and in the pixels drawn.
#include "lesson/net_pictures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lesson/solids.h"

namespace kt {
namespace {

constexpr double kPx = kNetPxPerCm;

const PlacedPiece* placed(const NetLayout& l, NetPiece::Shape shape) {
  for (const PlacedPiece& p : l.pieces)
    if (p.piece->shape == shape) return &p;
  return nullptr;
}

TEST(NetPictures, TheConesSectorWrapsItsBase) {
  const Net net = netOf(*solidOf(2));
  const NetLayout layout = netLayout(net, Language::English);
  const PlacedPiece* sector = placed(layout, NetPiece::Shape::Sector);
  const PlacedPiece* base = placed(layout, NetPiece::Shape::Circle);
  ASSERT_TRUE(sector && base);
  // Radius 6, height 12: ℓ = √180, the angle 360 × 6 / ℓ.
  const double l = std::sqrt(6.0 * 6 + 12.0 * 12), angle = 360 * 6 / l;
  EXPECT_NEAR(sector->piece->angle, angle, 0.1);
  EXPECT_NEAR(sector->piece->radius, l, 1e-9);
  // The arc at the picture's scale is the base's circumference, to a pixel; the base touches
  // the arc's lowest point.
  EXPECT_NEAR(sector->piece->angle / 360 * 2 * M_PI * sector->piece->radius * kPx,
              2 * M_PI * base->piece->radius * kPx, 1);
  EXPECT_NEAR(base->x, sector->x, 1);
  EXPECT_NEAR(base->y - sector->y, (l + 6) * kPx, 1);

  // The pixels: at the arc, just inside, the sector spans the angle to a degree either way.
  const Picture p = netPicture(*solidOf(2), Fill::Solid, Language::English);
  const double r = l * kPx - 3;
  auto colourAt = [&](double degrees) {
    const double a = degrees * M_PI / 180;
    return p.at(static_cast<int>(std::lround(sector->x + r * std::cos(a))),
                static_cast<int>(std::lround(sector->y - r * std::sin(a))));
  };
  double lo = 270, hi = 270;
  while (colourAt(lo - 0.05) == kNetSideColour || colourAt(lo - 0.05) == kNetLineColour) lo -= 0.05;
  while (colourAt(hi + 0.05) == kNetSideColour || colourAt(hi + 0.05) == kNetLineColour) hi += 0.05;
  EXPECT_NEAR(hi - lo, angle, 1.0);
  EXPECT_EQ(p.at(static_cast<int>(base->x), static_cast<int>(base->y + 6 * kPx - 3)),
            kNetBaseColour);
}

// Every base closes an edge as long as its circumference: the rectangle's width, a sector's
// outer or inner arc; and touches it there.
TEST(NetPictures, EachBaseClosesTheEdgeItTouches) {
  for (const Solid& s : solids()) {
    const Net net = netOf(s);
    if (net.pieces.empty()) continue;
    const NetLayout layout = netLayout(net, Language::Japanese);
    int sides = 0, bases = 0;
    for (const NetPiece& p : net.pieces)
      (p.shape == NetPiece::Shape::Circle || p.shape == NetPiece::Shape::Ring ? bases : sides) +=
          p.count;
    ASSERT_EQ(layout.pieces.size(), static_cast<std::size_t>(sides + bases)) << s.figure;
    for (const PlacedPiece& b : layout.pieces) {
      const NetPiece& base = *b.piece;
      if (base.shape != NetPiece::Shape::Circle && base.shape != NetPiece::Shape::Ring) continue;
      const double rb = base.radius * kPx;
      bool touches = false;
      for (const PlacedPiece& e : layout.pieces) {
        const NetPiece& side = *e.piece;
        if (side.shape == NetPiece::Shape::Rectangle) {
          const double w = side.width * kPx, h = side.height * kPx;
          touches |= std::fabs(2 * M_PI * rb - w) < 1 && std::fabs(b.x - (e.x + w / 2)) < 1 &&
                     (std::fabs(b.y + rb - e.y) < 1 || std::fabs(b.y - rb - (e.y + h)) < 1);
        } else if (side.shape != NetPiece::Shape::Circle && side.shape != NetPiece::Shape::Ring) {
          const double arcPx = side.angle / 360 * 2 * M_PI;
          touches |= std::fabs(arcPx * side.radius * kPx - 2 * M_PI * rb) < 1 &&
                     std::fabs(b.y - e.y - (side.radius * kPx + rb)) < 1;
          touches |= side.inner > 0 && std::fabs(arcPx * side.inner * kPx - 2 * M_PI * rb) < 1 &&
                     std::fabs(b.y - e.y - (side.inner * kPx - rb)) < 1;
        }
      }
      // A base left on its own is one no edge of its length waits for.
      EXPECT_TRUE(touches) << "figure " << s.figure << ": " << base.name.en;
    }
  }
}

TEST(NetPictures, ASolidWithoutANetSaysSo) {
  for (int figure : {5, 9, 10}) {
    const Net net = netOf(*solidOf(figure));
    EXPECT_TRUE(net.pieces.empty()) << figure;
    EXPECT_FALSE(net.why.ja.empty() || net.why.en.empty()) << figure;
    const Picture p = netPicture(*solidOf(figure), Fill::Solid, Language::Japanese);
    int lit = 0;
    for (ColorIndex c : p.px) lit += c != 0;
    EXPECT_GT(lit, 500) << "figure " << figure << ": a picture with nothing written on it";
  }
}

}  // namespace
}  // namespace kt
