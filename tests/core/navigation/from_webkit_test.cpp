// The causes read from WebKitGTK's reports of a navigation: its type, the redirect flag, the
// user's gesture and the mouse button.
#include "core/navigation/from_webkit.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Cause = NavigationCause;

constexpr int kLink = 0, kForm = 1, kBackForward = 2, kReload = 3, kResubmit = 4, kOther = 5;

struct Case {
  const char* what;
  WebKitNavigationFacts action;
  Cause view;        // webkit_navigation_cause
  Cause new_window;  // webkit_new_window_cause
};

TEST(WebkitCause, NavigationsAndNewWindowsAsWebKitGtkReportsThem) {
  const Case cases[] = {
      {"a link the user clicked", {kLink, false, true, 1}, Cause::link_click, Cause::link_click},
      {"a link by the keyboard", {kLink, false, true, 0}, Cause::link_click, Cause::link_click},
      {"the context menu's Open Link",
       {kLink, false, false, 3},
       Cause::link_click,
       Cause::link_click},
      {"a link a script clicked", {kLink, false, false, 0}, Cause::script, Cause::script},
      {"a redirect after a click",
       {kLink, true, true, 1},
       Cause::server_redirect,
       Cause::link_click},
      {"a redirect of a script's load",
       {kOther, true, false, 0},
       Cause::server_redirect,
       Cause::link_click},
      {"a form", {kForm, false, true, 1}, Cause::form_submission, Cause::form_submission},
      {"a form a script submitted",
       {kForm, false, false, 0},
       Cause::form_submission,
       Cause::form_submission},
      {"a form resubmitted",
       {kResubmit, false, false, 0},
       Cause::form_submission,
       Cause::form_submission},
      {"back or forward", {kBackForward, false, false, 0}, Cause::other, Cause::link_click},
      {"a reload", {kReload, false, true, 0}, Cause::other, Cause::script},
      {"window.open on a click", {kOther, false, true, 1}, Cause::script, Cause::script},
      {"window.open with the gesture", {kOther, false, true, 0}, Cause::script, Cause::script},
      {"a location change or the menu's new window",
       {kOther, false, false, 0},
       Cause::script,
       Cause::link_click},
      // The menu's button says nothing about a new window: only the gesture does.
      {"the menu's Open Link in a new window",
       {kOther, false, false, 3},
       Cause::script,
       Cause::link_click},
      {"a newer engine's type", {6, false, false, 0}, Cause::script, Cause::link_click},
      {"a newer engine's type with a gesture", {6, false, true, 1}, Cause::script, Cause::script},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(webkit_navigation_cause(c.action), c.view) << c.what;
    EXPECT_EQ(webkit_new_window_cause(c.action), c.new_window) << c.what;
  }
}

}  // namespace
}  // namespace shell
