// When the program counts as waiting for a key: the moment scripted keys are typed.
#include <gtest/gtest.h>

#include "tests/harness.h"

namespace kt {
namespace {

TEST(KeyWait, OnlyBackToBackEmptyReadsWait) {
  struct Case {
    const char* name;
    void (*between)(Runtime&);
    bool waits;
  } cases[] = {
      {"nothing", [](Runtime&) {}, true},
      {"a delay pass", [](Runtime& rt) { rt.tick(); }, false},
      {"a drawing",
       [](Runtime& rt) {
         rt.line({0, 0}, {1, 1}, 1);
       },
       false},
  };
  for (const Case& c : cases) {
    test::Headless h("x");
    Sjis second;
    h.call([&](Program& p) {
      EXPECT_EQ(p.rt.inkey(), "");
      c.between(p.rt);
      second = p.rt.inkey();
    });
    EXPECT_EQ(second, c.waits ? "x" : "") << c.name;
  }
}

}  // namespace
}  // namespace kt
