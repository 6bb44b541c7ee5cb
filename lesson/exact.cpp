/*
 * Keeps sums of rational multiples of roots and powers of π exact, and writes them as text.
 * Rational::of brings a fraction to lowest terms with a positive denominator. Exact::add merges
 * terms under the same key and drops those that cancel, so an empty map is zero. Roots are kept
 * square-free, so equal roots meet under one key. value() and over() leave the exact form for a
 * double.
 */
#include "lesson/exact.h"

#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

namespace kt {

Rational Rational::of(long long n, long long d) {
  if (d < 0) n = -n, d = -d;
  // The gcd is 0 only when both are 0, and that becomes 0/1.
  const long long g = std::gcd(n < 0 ? -n : n, d);
  return g ? Rational{n / g, d / g} : Rational{0, 1};
}

Rational Rational::ofLength(double cm) {
  // Rounded, not cut off: 1.15 * 100 falls just under 115 in a double, yet must give 115/100 =
  // 23/20.
  return of(std::llround(cm * 100), 100);
}

Rational operator+(Rational a, Rational b) {
  // 1/4 + 1/6 goes over 12: 3 + 2 = 5, so 5/12.
  const long long g = std::lcm(a.den, b.den);
  return Rational::of(a.num * (g / a.den) + b.num * (g / b.den), g);
}

Rational operator*(Rational a, Rational b) {
  // Reduced crosswise first, to keep the products small: 4/9 · 3/8 becomes 1/2 · 1/3 = 1/6.
  const Rational x = Rational::of(a.num, b.den), y = Rational::of(b.num, a.den);
  return Rational::of(x.num * y.num, x.den * y.den);
}

Rational operator/(Rational a, Rational b) {
  return a * Rational::of(b.den, b.num);
}

Rational operator-(Rational a) {
  return {-a.num, a.den};
}

void Exact::add(int piPower, long long radicand, Rational c) {
  if (c.zero()) return;
  auto key = std::make_pair(piPower, radicand);
  auto it = terms_.find(key);
  if (it == terms_.end()) {
    terms_[key] = c;
    return;
  }
  it->second = it->second + c;
  if (it->second.zero()) terms_.erase(it);
}

Exact Exact::sqrtOf(Rational r) {
  // √(n/d) = √(n·d)/d, then the square factors of n·d come out.
  long long inside = r.num * r.den, outside = 1;
  // For 5/4, inside starts at 20; f = 2 leaves 5 with 2 outside, and 2/4 gives (1/2)√5.
  for (long long f = 2; f * f <= inside; ++f)
    while (inside % (f * f) == 0) inside /= f * f, outside *= f;
  Exact e;
  e.add(0, inside, Rational::of(outside, r.den));
  return e;
}

Exact operator+(const Exact& a, const Exact& b) {
  Exact e = a;
  for (const auto& [key, c] : b.terms_) e.add(key.first, key.second, c);
  return e;
}

Exact operator*(const Exact& a, const Exact& b) {
  Exact e;
  for (const auto& [ka, ca] : a.terms_)
    for (const auto& [kb, cb] : b.terms_) {
      // √p·√q = √(pq), its square factors out.
      long long p = ka.second, q = kb.second, g = std::gcd(p, q);
      // √6·√10 shares 2, which moves to the coefficient: 2√15. With both radicands square-free,
      // the new one is too.
      const Rational c = ca * cb * Rational::of(g);
      e.add(ka.first + kb.first, (p / g) * (q / g), c);
    }
  return e;
}

double Exact::value() const {
  double v = 0;
  for (const auto& [key, c] : terms_)
    v += c.value() * std::sqrt(static_cast<double>(key.second)) * std::pow(M_PI, key.first);
  return v;
}

int Exact::piPower() const {
  // Keys sort by power of π first, so the last term holds the highest.
  return terms_.empty() ? 0 : terms_.rbegin()->first.first;
}

bool Exact::onePower() const {
  for (const auto& [key, c] : terms_)
    if (key.first != piPower()) return false;
  return true;
}

double Exact::over(int power) const {
  return value() / std::pow(M_PI, power);
}

std::string Exact::rationalText(Rational r) {
  // Halves, quarters, fifths, ... end as decimals; thirds and sixths stay fractions.
  long long d = r.den;
  int places = 0;
  // Counts the decimal places needed, tens before twos and fives: 20 goes to 2, then 1, so 1/20
  // takes two. Any other prime factor stays in d and forces a fraction.
  while (d % 10 == 0 || d % 2 == 0 || d % 5 == 0) {
    if (d % 10 == 0)
      d /= 10;
    else if (d % 2 == 0)
      d /= 2;
    else
      d /= 5;
    ++places;
  }
  char text[64];
  // 1/16 still prints as 0.0625; 1/32 would need five places and stays a fraction.
  if (d == 1 && places <= 4) {
    std::snprintf(text, sizeof text, "%.*f", places, r.value());
    std::string s = text;
    // A whole number has no point; without this test 100 would lose its zeros.
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    return s;
  }
  std::snprintf(text, sizeof text, "%lld/%lld", r.num, r.den);
  return text;
}

namespace {

// One coefficient times √radicand, with its sign apart.
std::string termText(Rational c, long long radicand, bool& negative) {
  // The sign goes back to the caller, which joins terms with " + " or " - ".
  negative = c.num < 0;
  const Rational a{negative ? -c.num : c.num, c.den};
  if (radicand == 1) return Exact::rationalText(a);
  const std::string root = "√" + std::to_string(radicand);
  if (a.num == 1 && a.den == 1) return root;
  const std::string n = Exact::rationalText(a);
  return (n.find('/') == std::string::npos ? n : "(" + n + ")") + root;
}

std::string piText(int power) {
  return power == 0 ? "" : power == 1 ? "π" : "π" + std::string(power == 2 ? "²" : "³");
}

}  // namespace

std::string Exact::text() const {
  if (terms_.empty()) return "0";
  std::string out;
  // The loop stops at power 0, so negative powers must have cancelled before this call.
  for (int power = piPower(); power >= 0; --power) {
    std::vector<std::pair<std::string, bool>> group;
    for (const auto& [key, c] : terms_)
      if (key.first == power) {
        bool negative = false;
        group.push_back({termText(c, key.second, negative), negative});
      }
    if (group.empty()) continue;
    std::string g;
    for (std::size_t i = 0; i < group.size(); ++i)
      g += (i == 0 ? (group[i].second ? "-" : "") : (group[i].second ? " - " : " + ")) +
           group[i].first;
    const bool single = group.size() == 1;
    // A fraction before a root already has its brackets from termText, so it gets no second pair.
    const bool fraction = single && group[0].first.find('/') != std::string::npos &&
                          group[0].first.find("√") == std::string::npos;
    std::string whole;
    // A lone fraction is bracketed with its minus outside, as in -(343/6)π, so the joining below
    // can turn that minus into " - ".
    if (power == 0 || (single && !fraction))
      whole = (single && g == "1" && power > 0 ? "" : g) + piText(power);
    else if (single && g[0] == '-')
      whole = "-(" + g.substr(1) + ")" + piText(power);
    else
      whole = "(" + g + ")" + piText(power);
    if (out.empty())
      out = whole;
    else if (whole[0] == '-')
      out += " - " + whole.substr(1);
    else
      out += " + " + whole;
  }
  return out;
}

std::string oneDecimal(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  // -0.04 would print as "-0.0"; the sign is dropped.
  return std::string(text) == "-0.0" ? "0.0" : text;
}

}  // namespace kt
