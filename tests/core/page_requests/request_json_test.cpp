// The words the request functions send for a request they could not put into its JSON form: the
// WebView2 page sends one as the envelope's "fault", the WebKitGTK relay as a flag of that name,
// and both are read by the one function here.
#include "core/page_requests/request_json.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(RequestJson, EachFaultWordNamesItsFaultAndNoOtherWordDoes) {
  const struct {
    std::string_view word;
    std::optional<MessageFault> fault;
  } cases[] = {
      {"uncopyable", MessageFault::uncopyable},
      {"unreadable", MessageFault::unreadable},
      {"oversize", MessageFault::too_large},
      {"Oversize", std::nullopt},
      {"too_large", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(message_fault_named(c.word), c.fault) << c.word;
  for (std::string_view word : message_fault_names)
    EXPECT_TRUE(message_fault_named(word).has_value()) << word;
}

}  // namespace
}  // namespace shell
