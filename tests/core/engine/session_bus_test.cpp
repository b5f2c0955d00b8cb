#include "core/engine/session_bus.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

struct Case {
  std::optional<std::string_view> given;
  std::optional<std::string_view> connect_error;
  std::optional<std::string> address;
  std::optional<std::string> notice;
};

TEST(SessionBus, ABusThatCannotBeReachedIsLeftOutWithAWord) {
  const Case cases[] = {
      // Nothing given: the engine and GLib find the bus (or none) themselves.
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      // A bus that answers is kept.
      {"unix:path=/run/user/1000/bus", std::nullopt, std::nullopt, std::nullopt},
      {"unix:path=/nonexistent/bus", "Could not connect: No such file or directory", "disabled:",
       "The session bus at \"unix:path=/nonexistent/bus\" cannot be reached (Could not connect: "
       "No such file or directory): starting without it. Notifications and other services of "
       "the desktop are not available in this run."},
      {"", "Address \"\" is empty", "disabled:",
       "The session bus at \"\" cannot be reached (Address \"\" is empty): starting without "
       "it. Notifications and other services of the desktop are not available in this run."},
      // Bytes that are no UTF-8 reach the text as U+FFFD.
      {"unix:path=/tmp/\xff", "Could not connect", "disabled:",
       "The session bus at \"unix:path=/tmp/\xEF\xBF\xBD\" cannot be reached (Could not "
       "connect): starting without it. Notifications and other services of the desktop are not "
       "available in this run."},
      // Left out already, by an earlier run of this process's environment: nothing to say.
      {"disabled:", "Unknown or unsupported transport", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto chosen = shell::choose_session_bus(c.given, c.connect_error);
    EXPECT_EQ(chosen.address, c.address) << c.given.value_or("(unset)");
    EXPECT_EQ(chosen.notice, c.notice) << c.given.value_or("(unset)");
  }
}

}  // namespace
