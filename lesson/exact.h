// Numbers as a pupil writes them in a working: sums of rational multiples of square roots and
// powers of π (36 + 36√5)π, (1568/3)π, 288π². The lengths are given to hundredths of a
// centimetre, so every area and volume of the solids is exactly one of these.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace kt {

struct Rational {
  long long num = 0, den = 1;  // den > 0, in lowest terms

  static Rational of(long long n, long long d = 1);
  // A length as given: to hundredths.
  static Rational ofLength(double cm);
  double value() const { return static_cast<double>(num) / static_cast<double>(den); }
  bool zero() const { return num == 0; }
};
Rational operator+(Rational a, Rational b);
Rational operator*(Rational a, Rational b);
Rational operator/(Rational a, Rational b);
Rational operator-(Rational a);
inline Rational operator-(Rational a, Rational b) {
  return a + -b;
}

class Exact {
 public:
  Exact() = default;
  Exact(Rational r) { add(0, 1, r); }  // NOLINT: a rational is an exact number
  static Exact length(double cm) { return Rational::ofLength(cm); }
  static Exact pi() {
    Exact e;
    e.add(1, 1, Rational::of(1));
    return e;
  }
  // π to a power; a negative one only on the way to a product (a centroid's 4r/(3π)).
  static Exact piTo(int power) {
    Exact e;
    e.add(power, 1, Rational::of(1));
    return e;
  }
  // The square root of a rational, its square factors taken out: √180 = 6√5.
  static Exact sqrtOf(Rational r);

  friend Exact operator+(const Exact& a, const Exact& b);
  friend Exact operator*(const Exact& a, const Exact& b);
  friend Exact operator-(const Exact& a) { return a * Exact(Rational::of(-1)); }
  friend Exact operator-(const Exact& a, const Exact& b) { return a + -b; }

  double value() const;
  // The highest power of π it holds, and whether every term holds just that power.
  int piPower() const;
  bool onePower() const;
  // The number divided by π^power (the coefficient a pupil writes before π).
  double over(int power) const;
  // As a pupil writes it: "(36 + 36√5)π", "(1568/3)π", "55.125π² + (343/6)π", "6√5".
  std::string text() const;
  // A rational alone, as a pupil writes it ("2000/3", "7.5").
  static std::string rationalText(Rational r);

 private:
  void add(int piPower, long long radicand, Rational c);
  // (power of π, square-free radicand) to its coefficient.
  std::map<std::pair<int, long long>, Rational> terms_;
};

// A number to one decimal place, as the workings give it: "1470.3".
std::string oneDecimal(double v);

}  // namespace kt
