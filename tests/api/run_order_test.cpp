// The order of a run, against a recording backend: what the shell does before, during and
// after the start-up step, whatever platform carries it out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/run_with.hpp"
#include "shell/window_builder.hpp"

namespace shell {
namespace {

struct Record {
  std::vector<std::string> events;
  std::vector<WindowSpec> created;
  std::optional<Error> create_error;
  bool destroyed = false;
};

class RecordingPlatform final : public backend::Platform {
 public:
  explicit RecordingPlatform(Record& record) : record_(record) {}
  ~RecordingPlatform() override { record_.destroyed = true; }

  Ending run_loop(std::move_only_function<std::optional<Fatal>()> on_start) override {
    record_.events.push_back("loop");
    std::optional<Fatal> fatal = on_start();
    record_.events.push_back("loop ends");
    if (fatal)
      return *fatal;
    return Exited{0};
  }

  std::expected<void, Error> create_window(const WindowSpec& spec) override {
    if (record_.create_error)
      return std::unexpected(*record_.create_error);
    record_.created.push_back(spec);
    labels_.push_back(spec.label);
    record_.events.push_back("window " + spec.label);
    return {};
  }

  std::vector<std::string> window_labels() const override { return labels_; }

 private:
  Record& record_;
  std::vector<std::string> labels_;
};

PlatformFactory recording(Record& record) {
  return [&record](const AppContext&) -> std::expected<std::unique_ptr<backend::Platform>, Error> {
    record.events.push_back("platform");
    return std::make_unique<RecordingPlatform>(record);
  };
}

url::Url address(std::string host) {
  url::Url u;
  u.scheme = "https";
  u.host = url::Host{url::HostKind::domain, std::move(host)};
  return u;
}

AppContext context_with_windows(std::vector<WindowSpec> windows) {
  AppContext context;
  context.config.identifier = "de.example.app";
  context.config.app.windows = std::move(windows);
  return context;
}

TEST(RunOrder, DefaultBuilderOpensNothingAndEndsNormally) {
  Record record;
  auto ended = run_with(Builder{}, AppContext{}, recording(record));
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, Ending(Exited{0}));
  EXPECT_TRUE(record.created.empty());
  EXPECT_EQ(record.events, (std::vector<std::string>{"platform", "loop", "loop ends"}));
  EXPECT_TRUE(record.destroyed);
}

TEST(RunOrder, StepRunsOnceInsideTheLoopAfterConfiguredWindows) {
  Record record;
  WindowSpec configured;
  configured.label = "configured";
  configured.external_url = address("configured.example");
  configured.title = "Configured";

  int runs = 0;
  std::vector<std::string> seen_by_step;
  Builder builder;
  builder.setup([&](App& app) -> std::expected<void, Error> {
    ++runs;
    seen_by_step = app.platform().window_labels();
    record.events.push_back("step");
    WindowBuilder window(app, "main", address("ops.example.org"));
    window.title("QIRO ops").inner_size(1440, 960).min_inner_size(1024, 700);
    auto built = std::move(window).build();
    if (!built)
      return std::unexpected(built.error());
    EXPECT_EQ(built->label(), "main");
    return {};
  });

  auto ended = run_with(std::move(builder), context_with_windows({configured}), recording(record));
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, Ending(Exited{0}));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen_by_step, (std::vector<std::string>{"configured"}));
  EXPECT_EQ(record.events, (std::vector<std::string>{"platform", "loop", "window configured",
                                                     "step", "window main", "loop ends"}));
  ASSERT_EQ(record.created.size(), 2u);
  const WindowSpec& main = record.created[1];
  EXPECT_EQ(main.title, "QIRO ops");
  EXPECT_EQ(main.inner_size, (LogicalSize{1440, 960}));
  EXPECT_EQ(main.min_inner_size, (LogicalSize{1024, 700}));
  EXPECT_EQ(main.external_url, address("ops.example.org"));
  EXPECT_EQ(record.created[0].min_inner_size, std::nullopt);
}

TEST(RunOrder, UntouchedWindowSettingsKeepTheDefaults) {
  Record record;
  Builder builder;
  builder.setup([](App& app) -> std::expected<void, Error> {
    auto built = WindowBuilder(app, "plain", address("a.example")).build();
    if (!built)
      return std::unexpected(built.error());
    return {};
  });
  ASSERT_TRUE(run_with(std::move(builder), AppContext{}, recording(record)));
  ASSERT_EQ(record.created.size(), 1u);
  EXPECT_EQ(record.created[0].inner_size, default_inner_size);
  EXPECT_EQ(record.created[0].min_inner_size, std::nullopt);
  EXPECT_EQ(record.created[0].title, "");
}

TEST(RunOrder, FailedStepEndsTheLoopAsFatalNotAsError) {
  struct Case {
    std::optional<Error> create_error;  // the backend refuses the window
    bool invalid_address;               // the step refuses before building
    std::string text;
  };
  const Case cases[] = {
      {std::nullopt, true,
       "Failed to setup app: error encountered during setup hook: relative URL without a base"},
      {Error{ErrorKind::window, "the display went away"}, false,
       "Failed to setup app: error encountered during setup hook: the display went away"},
  };
  for (const auto& c : cases) {
    Record record;
    record.create_error = c.create_error;
    Builder builder;
    builder.setup([&c](App& app) -> std::expected<void, Error> {
      if (c.invalid_address) {
        return std::unexpected(Error{ErrorKind::invalid_input, "relative URL without a base"});
      }
      auto built = WindowBuilder(app, "main", address("a.example")).build();
      if (!built)
        return std::unexpected(built.error());
      return {};
    });
    auto ended = run_with(std::move(builder), AppContext{}, recording(record));
    ASSERT_TRUE(ended) << "a failed step is no error of run";
    EXPECT_EQ(*ended, Ending(Fatal{c.text}));
    EXPECT_TRUE(record.created.empty());
    EXPECT_TRUE(record.destroyed);
  }
}

TEST(RunOrder, PlatformFailureIsReturnedAndNothingRuns) {
  bool step_ran = false;
  Builder builder;
  builder.setup([&step_ran](App&) -> std::expected<void, Error> {
    step_ran = true;
    return {};
  });
  auto ended =
      run_with(std::move(builder), AppContext{},
               [](const AppContext&) -> std::expected<std::unique_ptr<backend::Platform>, Error> {
                 return std::unexpected(Error{ErrorKind::window, "cannot open display"});
               });
  ASSERT_FALSE(ended);
  EXPECT_EQ(ended.error(), (Error{ErrorKind::window, "cannot open display"}));
  EXPECT_FALSE(step_ran);
}

TEST(RunOrder, ConfiguredWindowFailureIsFatalAndTheStepDoesNotRun) {
  Record record;
  record.create_error = Error{ErrorKind::window, "no"};
  WindowSpec configured;
  configured.label = "configured";
  bool step_ran = false;
  Builder builder;
  builder.setup([&step_ran](App&) -> std::expected<void, Error> {
    step_ran = true;
    return {};
  });
  auto ended = run_with(std::move(builder), context_with_windows({configured}), recording(record));
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, Ending(Fatal{"Failed to setup app: no"}));
  EXPECT_FALSE(step_ran);
}

TEST(RunOrder, BuildChecksTheSpecBeforeTheBackendSeesIt) {
  Record record;
  std::vector<std::expected<Window, Error>> results;
  Builder builder;
  builder.setup([&results](App& app) -> std::expected<void, Error> {
    results.push_back(WindowBuilder(app, "main", address("a.example")).build());
    results.push_back(WindowBuilder(app, "main", address("b.example")).build());
    results.push_back(WindowBuilder(app, "", address("c.example")).build());
    WindowBuilder nan_size(app, "nan", address("d.example"));
    nan_size.inner_size(std::numeric_limits<double>::quiet_NaN(), 600);
    results.push_back(std::move(nan_size).build());
    return {};
  });
  ASSERT_TRUE(run_with(std::move(builder), AppContext{}, recording(record)));
  ASSERT_EQ(results.size(), 4u);
  EXPECT_TRUE(results[0]);
  ASSERT_FALSE(results[1]);
  EXPECT_EQ(results[1].error().description, "a window with the label \"main\" already exists");
  EXPECT_FALSE(results[2]);
  EXPECT_FALSE(results[3]);
  ASSERT_EQ(record.created.size(), 1u);
  EXPECT_EQ(record.created[0].external_url, address("a.example"));
}

}  // namespace
}  // namespace shell
