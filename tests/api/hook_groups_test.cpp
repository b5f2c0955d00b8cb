// The hooks for failures (crashes, failed loads, the own pages' buttons), keys and the engine's
// permission requests as shell/api builds them: they judge for the window's installation, speak
// the user's language, keep the web view's memory where the adapter gives it and the permission
// answers for every copy of the hooks.
#include "api/hook_wiring.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "api/local_clock.hpp"
#include "core/load_failures/failure_texts.hpp"

namespace shell {
namespace {

using namespace std::chrono_literals;

backend::WebViewHooks hooks_for(std::string_view address) {
  static const AppContext context;
  WindowSpec spec;
  spec.label = "main";
  spec.external_url = *url::parse(address);
  spec.title = "QIRO ops";
  return make_webview_hooks(context, spec, "test://local");
}

const std::array<std::string, 2> kGerman = {"de-DE", "en-US"};
const std::array<std::string, 1> kEnglish = {"fr-FR"};

TEST(HookGroups, TheFourthCrashWithinTheSpanShowsTheCrashedPageInTheUsersLanguage) {
  const auto hooks = hooks_for("https://ops.example.org/");
  CrashReloadPolicy policy;
  const SteadyTime start{};
  for (int i = 0; i < 3; ++i) {
    const auto step = hooks.failures.content_process_ended(policy, start + i * 1s,
                                                           "https://ops.example.org/x", kGerman);
    EXPECT_EQ(step.response, CrashResponse::reload_now) << i;
    EXPECT_EQ(step.page, "") << i;
  }
  const auto crashed = hooks.failures.content_process_ended(policy, start + 4s,
                                                            "https://ops.example.org/x", kGerman);
  EXPECT_EQ(crashed.response, CrashResponse::show_crashed_page);
  EXPECT_NE(crashed.page.find("Die Seite funktioniert nicht mehr"), std::string::npos);
  EXPECT_NE(crashed.page.find("https://ops.example.org/x"), std::string::npos);
  // The user's reload starts the count again, in the policy the adapter keeps.
  hooks.failures.user_reloaded(policy);
  EXPECT_EQ(
      hooks.failures.content_process_ended(policy, start + 5s, "https://ops.example.org/x", kGerman)
          .response,
      CrashResponse::reload_now);
}

TEST(HookGroups, FailedLoadsShowThePageWithGrowingPausesAndCancelledOnesNothing) {
  const auto hooks = hooks_for("https://ops.example.org/");
  RetrySchedule schedule;
  const LoadFailure refused{LoadFailureKind::connection_refused, "https://ops.example.org/",
                            "g-io-error-quark 39"};
  const std::string before = clock_text(local_clock_time_in(2s));
  const auto first = hooks.failures.load_failed(schedule, refused, kEnglish);
  const std::string after = clock_text(local_clock_time_in(2s));
  EXPECT_TRUE(first.show_page);
  EXPECT_EQ(first.next_try, 2s);
  EXPECT_NE(first.page.find("Connection refused"), std::string::npos);
  // The page names the moment of the next try on the computer's clock.
  EXPECT_TRUE(first.page.find("tries again by itself at " + before + ".") != std::string::npos ||
              first.page.find("tries again by itself at " + after + ".") != std::string::npos)
      << first.page;
  EXPECT_NE(first.page.find("g-io-error-quark 39"), std::string::npos);

  // Stopped on purpose: no page, and the schedule is where it was.
  const auto cancelled = hooks.failures.load_failed(
      schedule, LoadFailure{LoadFailureKind::cancelled, "https://ops.example.org/"}, kEnglish);
  EXPECT_FALSE(cancelled.show_page);
  EXPECT_EQ(cancelled.page, "");
  EXPECT_EQ(schedule.failed_tries(), 1u);

  const auto second = hooks.failures.load_failed(schedule, refused, kGerman);
  EXPECT_EQ(second.next_try, 4s);
  EXPECT_NE(second.page.find("Verbindung abgelehnt"), std::string::npos);
  // A refused connection had a network: its return brings no try.
  EXPECT_FALSE(hooks.failures.network_changed(schedule, true));
  // A server that did not answer may have had none: the network's return tries at once, once.
  const LoadFailure silent{LoadFailureKind::timed_out, "https://ops.example.org/"};
  EXPECT_EQ(hooks.failures.load_failed(schedule, silent, kEnglish).next_try, 8s);
  EXPECT_TRUE(hooks.failures.network_changed(schedule, true));
  EXPECT_FALSE(hooks.failures.network_changed(schedule, true));
  // An untrusted certificate waits for the user's button.
  const auto certificate = hooks.failures.load_failed(
      schedule, LoadFailure{LoadFailureKind::certificate_untrusted, "https://ops.example.org/"},
      kEnglish);
  EXPECT_TRUE(certificate.show_page);
  EXPECT_EQ(certificate.next_try, std::nullopt);
  // A load that worked starts the pauses again.
  hooks.failures.load_succeeded(schedule);
  EXPECT_EQ(hooks.failures.load_failed(schedule, refused, kEnglish).next_try, 2s);
}

TEST(HookGroups, PermissionsAreAskedForTheInstallationOnlyAndAnswersHoldForEveryCopy) {
  const auto hooks = hooks_for("https://ops.example.org:8443/app/");
  const auto copy = hooks;  // as a pop-up of the window gets them
  using enum PermissionVerdict;
  const struct {
    std::string_view origin;
    PermissionKind kind;
    PermissionVerdict verdict;
  } cases[] = {
      {"https://ops.example.org:8443", PermissionKind::notifications, ask_user},
      {"https://ops.example.org:8443/other/page", PermissionKind::geolocation, ask_user},
      {"https://ops.example.org", PermissionKind::notifications, deny},
      {"http://ops.example.org:8443", PermissionKind::notifications, deny},
      {"https://evil.example", PermissionKind::camera, deny},
      {"test://local/index.html", PermissionKind::notifications, deny},
      {"https://ops.example.org:8443", PermissionKind::other, deny},
      {"", PermissionKind::notifications, deny},
  };
  for (const auto& c : cases) {
    const auto step = hooks.permissions.permission_request(c.origin, c.kind, kEnglish);
    EXPECT_EQ(to_string(step.verdict), to_string(c.verdict)) << c.origin;
    EXPECT_EQ(step.prompt.has_value(), c.verdict == ask_user) << c.origin;
  }
  const auto asked = hooks.permissions.permission_request("https://ops.example.org:8443",
                                                          PermissionKind::camera, kGerman);
  ASSERT_TRUE(asked.prompt);
  EXPECT_NE(asked.prompt->message.find("ops.example.org:8443"), std::string::npos);
  EXPECT_EQ(asked.prompt->allow_label, "Erlauben");

  EXPECT_FALSE(hooks.permissions.desktop_notification("https://ops.example.org:8443"));
  copy.permissions.permission_answered(PermissionKind::notifications, PermissionAnswer::allowed);
  copy.permissions.permission_answered(PermissionKind::camera, PermissionAnswer::denied);
  EXPECT_EQ(hooks.permissions
                .permission_request("https://ops.example.org:8443", PermissionKind::notifications,
                                    kEnglish)
                .verdict,
            allow);
  EXPECT_EQ(
      hooks.permissions
          .permission_request("https://ops.example.org:8443", PermissionKind::camera, kEnglish)
          .verdict,
      deny);
  EXPECT_TRUE(hooks.permissions.desktop_notification("https://ops.example.org:8443/app/"));
  EXPECT_FALSE(hooks.permissions.desktop_notification("https://evil.example"));
  // Another window's hooks have answers of their own.
  EXPECT_FALSE(hooks_for("https://ops.example.org:8443/app/")
                   .permissions.desktop_notification("https://ops.example.org:8443"));
}

TEST(HookGroups, KeysAndZoomFollowTheKeyTable) {
  const auto hooks = hooks_for("https://ops.example.org/");
  EXPECT_EQ(hooks.keys.browser_key(KeyPress{Key::r, Modifiers{.control = true}}),
            BrowserAction::reload);
  EXPECT_EQ(hooks.keys.browser_key(KeyPress{Key::r, Modifiers{.control = true}, true}),
            BrowserAction::none);
  EXPECT_EQ(hooks.keys.browser_button(MouseButtonPress{MouseButton::back, {}, false}),
            BrowserAction::back);
  EXPECT_EQ(hooks.keys.browser_wheel(WheelTurn{WheelDirection::down, Modifiers{.control = true}}),
            BrowserAction::zoom_out);
  EXPECT_DOUBLE_EQ(hooks.keys.zoom(BrowserAction::zoom_in, 1.0), 1.1);
  EXPECT_DOUBLE_EQ(hooks.keys.zoom(BrowserAction::zoom_reset, 2.5), 1.0);
}

TEST(HookGroups, OnlyTheOwnPagesPerformTheirButtons) {
  const auto hooks = hooks_for("https://ops.example.org/");
  using Kind = PageActionVerdict::Kind;
  EXPECT_EQ(hooks.failures.page_action("qiro-ops-action:try-again", true).kind, Kind::perform);
  EXPECT_EQ(hooks.failures.page_action("qiro-ops-action:try-again", false).kind, Kind::cancel);
  EXPECT_EQ(hooks.failures.page_action("https://ops.example.org/", true).kind, Kind::not_an_action);
}

}  // namespace
}  // namespace shell
