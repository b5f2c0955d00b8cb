// The one form in which an address leaves the client.
#include "core/navigation/handoff_address.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(HandoffAddress, WebAndSystemAddressesLeaveAsOneWellFormedUri) {
  struct Case {
    std::string_view url;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"https://docs.vendor.example/help?q=a b#top",
       "https://docs.vendor.example/help?q=a%20b#top"},
      {"HTTPS://Docs.Vendor.Example", "https://docs.vendor.example/"},
      {"http://b\xC3\xBC"
       "cher.example/\xC3\xA4",
       "http://xn--bcher-kva.example/%C3%A4"},
      // Opaque paths keep what the URL standard allows them; URI syntax does not.
      {"mailto:ops team@example.org?subject=\"Hi\" <x>",
       "mailto:ops%20team@example.org?subject=%22Hi%22%20%3Cx%3E"},
      {"mailto:a@example.org?body=50%", "mailto:a@example.org?body=50%25"},
      {"mailto:a@example.org?body=%41%zz", "mailto:a@example.org?body=%41%25zz"},
      {"tel:+49 30 123456", "tel:+49%2030%20123456"},
      {"sms:+4930|x", "sms:+4930%7Cx"},
      {"mailto:a@example.org\\x`{}^", "mailto:a@example.org%5Cx%60%7B%7D%5E"},
      // Leading and trailing spaces and control characters never were part of it.
      {"  https://a.example/\n", "https://a.example/"},
      {"mailto:a@example.org\x7F\xC2\x85", "mailto:a@example.org%7F%C2%85"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(handoff_address(c.url), c.out) << c.url;
}

TEST(HandoffAddress, NothingElseLeaves) {
  for (std::string_view url :
       {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "vscode://file/x",
        "ms-settings:privacy", "qiro://localhost/", "ftp://a.example/", "about:blank", "not a url",
        "", "-x", "--help https://a.example/"}) {
    EXPECT_EQ(handoff_address(url), std::nullopt) << url;
  }
}

}  // namespace
}  // namespace shell
