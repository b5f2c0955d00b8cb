// The order of a run, against a recording backend: what the shell does before, during and
// after the start-up step, whatever platform carries it out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/run_with.hpp"
#include "shell/window_builder.hpp"

namespace shell {
namespace {

class RecordingPlatform;

struct Record {
  std::vector<std::string> events;
  std::vector<WindowSpec> created;
  std::optional<Error> create_error;
  std::vector<backend::WebViewHooks> hooks;
  int quits = 0;
  bool destroyed = false;
  // Runs inside the loop after the start-up, while the application and its context live.
  std::function<void()> in_loop;
  RecordingPlatform* platform = nullptr;
};

class RecordingPlatform final : public backend::Platform {
 public:
  explicit RecordingPlatform(Record& record) : record_(record) { record_.platform = this; }
  ~RecordingPlatform() override { record_.destroyed = true; }

  std::string_view local_origin() const override { return "test://local"; }

  void run_loop(backend::LoopEvents events) override {
    record_.events.push_back("loop");
    events_ = std::move(events);
    events_.started();
    if (record_.in_loop)
      record_.in_loop();
    record_.events.push_back("loop ends");
  }

  void quit_loop() override { ++record_.quits; }

  std::expected<void, Error> create_window(const WindowSpec& spec,
                                           backend::WebViewHooks hooks) override {
    if (record_.create_error)
      return std::unexpected(*record_.create_error);
    record_.created.push_back(spec);
    record_.hooks.push_back(std::move(hooks));
    record_.events.push_back("window " + spec.label);
    return {};
  }

  void destroy_window(std::string_view label) override {
    record_.events.push_back("destroy " + std::string(label));
    events_.window_destroyed(label);
  }

  // The user closes a window.
  void close(std::string_view label) { events_.window_destroyed(label); }

 private:
  Record& record_;
  backend::LoopEvents events_;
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
    seen_by_step = app.window_labels();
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

TEST(WindowList, TheLastWindowClosedEndsTheApplicationOnce) {
  Record record;
  std::vector<std::string> after_first_close;
  int quits_after_first_close = -1;
  Builder builder;
  builder.setup([&](App& app) -> std::expected<void, Error> {
    for (const char* label : {"a", "b"}) {
      if (auto built = WindowBuilder(app, label, address("a.example")).build(); !built)
        return std::unexpected(built.error());
    }
    record.platform->close("a");
    after_first_close = app.window_labels();
    quits_after_first_close = record.quits;
    // A window that never counted as open (its creation failed) changes nothing.
    record.platform->close("never-opened");
    record.platform->close("b");
    return {};
  });
  auto ended = run_with(std::move(builder), AppContext{}, recording(record));
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, Ending(Exited{0}));
  EXPECT_EQ(after_first_close, (std::vector<std::string>{"b"}));
  EXPECT_EQ(quits_after_first_close, 0);
  EXPECT_EQ(record.quits, 1);
}

TEST(WindowList, AFatalEndDestroysTheOpenWindowsAndKeepsItsText) {
  Record record;
  Builder builder;
  builder.setup([](App& app) -> std::expected<void, Error> {
    for (const char* label : {"a", "b"}) {
      if (auto built = WindowBuilder(app, label, address("a.example")).build(); !built)
        return std::unexpected(built.error());
    }
    return std::unexpected(Error{ErrorKind::invalid_input, "late"});
  });
  auto ended = run_with(std::move(builder), AppContext{}, recording(record));
  ASSERT_TRUE(ended);
  // The destroyed windows leave none open, which must not turn the failure into a normal end.
  EXPECT_EQ(*ended,
            Ending(Fatal{"Failed to setup app: error encountered during setup hook: late"}));
  EXPECT_EQ(record.events, (std::vector<std::string>{"platform", "loop", "window a", "window b",
                                                     "destroy a", "destroy b", "loop ends"}));
  EXPECT_EQ(record.quits, 1);
}

TEST(WebViewHooks, PageRequestsAreJudgedAgainstTheBackendsLocalOrigin) {
  Record record;
  Builder builder;
  builder.setup([](App& app) -> std::expected<void, Error> {
    if (auto built = WindowBuilder(app, "main", address("ops.example.org")).build(); !built)
      return std::unexpected(built.error());
    return {};
  });
  struct Case {
    backend::PageRequest request;
    std::string text;
  };
  const Case cases[] = {
      // The recording backend serves its local content at test://local.
      {{FrameReport{true, "test://local", "test://local/"}, "test://local/", std::string("own")},
       "Command own not found"},
      {{FrameReport{true, "https://ops.example.org", "https://ops.example.org/"},
        "https://ops.example.org/", std::string("own")},
       "Command own not allowed by ACL"},
      // Another backend's local origin is just another site here.
      {{FrameReport{true, "qiro://localhost", "qiro://localhost/"}, "qiro://localhost/",
        std::string("own")},
       "Command own not allowed by ACL"},
      {{FrameReport{true, "test://local", "test://local/"}, "test://local/",
        MessageFault::name_missing},
       refuse_message(MessageFault::name_missing).text},
  };
  // The hooks refer to the application's context, which lives as long as the run.
  record.in_loop = [&] {
    ASSERT_EQ(record.hooks.size(), 1u);
    for (const Case& c : cases)
      EXPECT_EQ(record.hooks[0].page_requests.page_request(c.request).text, c.text)
          << c.request.web_view_url;
  };
  ASSERT_TRUE(run_with(std::move(builder), AppContext{}, recording(record)));
}

TEST(WebViewHooks, LocalAnswersCarryTheWindowsOrigin) {
  Record record;
  Builder builder;
  builder.setup([](App& app) -> std::expected<void, Error> {
    url::Url start = address("ops.example.org");
    start.port = 8443;
    if (auto built = WindowBuilder(app, "main", start).build(); !built)
      return std::unexpected(built.error());
    return {};
  });
  // The context has no pages, so the answer is the not-found one; its origin header still
  // names the window.
  LocalAnswer answer;
  record.in_loop = [&] {
    ASSERT_EQ(record.hooks.size(), 1u);
    answer = record.hooks[0].page_requests.local_request("test://local/x");
  };
  ASSERT_TRUE(run_with(std::move(builder), AppContext{}, recording(record)));
  EXPECT_EQ(answer.status, 500);
  bool found = false;
  for (const HttpHeader& header : answer.headers) {
    if (header.name == "Access-Control-Allow-Origin") {
      EXPECT_EQ(header.value, "https://ops.example.org:8443");
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace shell
