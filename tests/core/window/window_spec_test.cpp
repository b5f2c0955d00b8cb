#include "core/window/window_spec.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace shell {
namespace {

WindowSpec spec_with(std::string label, LogicalSize inner,
                     std::optional<LogicalSize> min = std::nullopt) {
  WindowSpec spec;
  spec.label = std::move(label);
  spec.inner_size = inner;
  spec.min_inner_size = min;
  return spec;
}

TEST(WindowSpec, AcceptsUsableSpecs) {
  const std::vector<std::string> open = {"other"};
  for (const char* label : {"main", "a", "Main-2", "tools/panel:1_x"}) {
    EXPECT_TRUE(check_window_spec(spec_with(label, {1440, 960}, LogicalSize{1024, 700}), open))
        << label;
  }
  EXPECT_TRUE(check_window_spec(spec_with("main", {0.5, 0.5}), {}));
}

TEST(WindowSpec, RefusesBadLabelsAndSizes) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::string> open = {"main"};
  struct Case {
    WindowSpec spec;
    ErrorKind kind;
    const char* text;
  };
  const Case cases[] = {
      {spec_with("", {800, 600}), ErrorKind::invalid_input, "a window label must not be empty"},
      {spec_with("ma in", {800, 600}), ErrorKind::invalid_input, "may only hold"},
      {spec_with("m\xc3\xa4in", {800, 600}), ErrorKind::invalid_input, "may only hold"},
      {spec_with("main", {800, 600}), ErrorKind::window,
       "a window with the label \"main\" already exists"},
      {spec_with("w", {0, 600}), ErrorKind::invalid_input, "unusable inner size"},
      {spec_with("w", {800, -1}), ErrorKind::invalid_input, "unusable inner size"},
      {spec_with("w", {nan, 600}), ErrorKind::invalid_input, "unusable inner size"},
      {spec_with("w", {800, inf}), ErrorKind::invalid_input, "unusable inner size"},
      {spec_with("w", {2e6, 600}), ErrorKind::invalid_input, "unusable inner size"},
      {spec_with("w", {800, 600}, LogicalSize{nan, 1}), ErrorKind::invalid_input,
       "unusable minimum inner size"},
      {spec_with("w", {800, 600}, LogicalSize{1, 0}), ErrorKind::invalid_input,
       "unusable minimum inner size"},
  };
  for (const auto& c : cases) {
    auto checked = check_window_spec(c.spec, open);
    ASSERT_FALSE(checked) << c.spec.label << " " << c.text;
    EXPECT_EQ(checked.error().kind, c.kind) << c.text;
    EXPECT_NE(checked.error().description.find(c.text), std::string::npos)
        << checked.error().description;
  }
}

TEST(WindowSpec, LogicalToPhysicalRoundsToNearest) {
  struct Case {
    LogicalSize logical;
    double scale;
    PhysicalSize physical;
  };
  const Case cases[] = {
      {{1440, 960}, 1.0, {1440, 960}},  {{1440, 960}, 1.5, {2160, 1440}},
      {{1024, 700}, 1.25, {1280, 875}}, {{1024, 700}, 1.75, {1792, 1225}},
      {{1440, 960}, 2.0, {2880, 1920}}, {{1001, 1003}, 1.25, {1251, 1254}},  // .25 down, .75 up
      {{101, 99}, 1.5, {152, 149}},  // 151.5 rounds away from zero, 148.5 too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_physical(c.logical, c.scale), c.physical)
        << c.logical.width << "x" << c.logical.height << " @" << c.scale;
  }
}

}  // namespace
}  // namespace shell
