// Which address the start-up step uses, and the exact failure text when it does not parse.
#include <gtest/gtest.h>

#include "core/startup/startup_failure.hpp"
#include "startup_constants.hpp"
#include "startup_step.hpp"

namespace qiro {
namespace {

TEST(Address, DefaultIsA28ByteHttpsAddressThatParses) {
  ASSERT_EQ(startup::default_address.size(), 28u);
  auto parsed = url::parse(startup::default_address);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->scheme, "https");
  ASSERT_TRUE(parsed->host);
  EXPECT_EQ(parsed->host->kind, url::HostKind::domain);
  EXPECT_EQ(parsed->host->serialized.size(), 20u);
  EXPECT_EQ(parsed->port, std::nullopt);
  EXPECT_EQ(parsed->href(), std::string(startup::default_address) + "/");
  EXPECT_EQ(parsed->query, std::nullopt);
  EXPECT_EQ(parsed->fragment, std::nullopt);
}

TEST(Address, AbsentOrNotUnicodeUsesTheDefault) {
  for (const shell::EnvReading& reading :
       {shell::EnvReading(shell::EnvAbsent{}), shell::EnvReading(shell::EnvNotUnicode{})}) {
    auto address = resolve_address(reading);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->href(), std::string(startup::default_address) + "/");
  }
}

TEST(Address, PresentValuesAreParsedAsTheyAre) {
  struct Case {
    const char* value;
    const char* href;
  };
  const Case cases[] = {
      {"https://ops.example.org", "https://ops.example.org/"},
      {"  https://ops.example.org/  ", "https://ops.example.org/"},
      {"\t\nhttps://ops.exa\tmple.org/\r\n", "https://ops.example.org/"},
      {"http://ops.example.org/a/b?c=d&e", "http://ops.example.org/a/b?c=d&e"},  // no upgrade
      {"HTTPS://OPS.Example.ORG:443/Path", "https://ops.example.org/Path"},
      {"https://ops.example.org:8443/#x", "https://ops.example.org:8443/#x"},
      {"localhost:8080", "localhost:8080"},  // a scheme "localhost", accepted unchanged
      {"file:///etc/hosts", "file:///etc/hosts"},
  };
  for (const auto& c : cases) {
    auto address = resolve_address(shell::EnvPresent{c.value});
    ASSERT_TRUE(address) << c.value << ": " << address.error().description;
    EXPECT_EQ(address->href(), c.href) << c.value;
  }
}

TEST(Address, BadAddressesGiveTheParsersDescriptionInTheSetupFailureText) {
  struct Case {
    const char* value;
    const char* description;
  };
  const Case cases[] = {
      {"", "relative URL without a base"},
      {"ops.example.org", "relative URL without a base"},
      {"/relative/path", "relative URL without a base"},
      {"https://ops.example.org:65536/", "invalid port number"},
      {"https://ops.example.org:99999999999999999999/", "invalid port number"},
      {"https://ops.example.org:80a/", "invalid port number"},
      {"https://", "empty host"},
      {"https://:443/", "empty host"},
      {"https://1.2.3.256/", "invalid IPv4 address"},
      {"https://0x100000000/", "invalid IPv4 address"},
      {"https://[::1/", "invalid IPv6 address"},
      {"https://[1:2:3:4:5:6:7:8:9]/", "invalid IPv6 address"},
      {"https://ops example.org/", "invalid domain character"},
      {"https://ops<example.org/", "invalid domain character"},
      {"https://a\xe2\x80\x8d"
       "b.example/",
       "invalid international domain name"},
  };
  for (const auto& c : cases) {
    auto address = resolve_address(shell::EnvPresent{c.value});
    ASSERT_FALSE(address) << c.value << " parsed as " << address->href();
    EXPECT_EQ(address.error().kind, shell::ErrorKind::invalid_input);
    EXPECT_EQ(
        shell::setup_failure_text(address.error()),
        std::string("Failed to setup app: error encountered during setup hook: ") + c.description)
        << c.value;
  }
}

}  // namespace
}  // namespace qiro

namespace qiro {
namespace {

// Larger than any environment can carry on Linux (128 KiB per string), so only here.
TEST(Address, OneMebibyteValues) {
  constexpr std::size_t mebibyte = 1024 * 1024;
  auto no_scheme = resolve_address(shell::EnvPresent{std::string(mebibyte, 'a')});
  ASSERT_FALSE(no_scheme);
  EXPECT_EQ(no_scheme.error().description, "relative URL without a base");

  const std::string prefix = "https://ops.example.org/?q=";
  auto long_query = resolve_address(shell::EnvPresent{prefix + std::string(mebibyte, 'x')});
  ASSERT_TRUE(long_query);
  EXPECT_EQ(long_query->href().size(), prefix.size() + mebibyte);

  std::string garbage;
  for (std::size_t i = 0; garbage.size() < mebibyte; ++i) {
    garbage += static_cast<char>(1 + (i * 7919) % 255);  // every byte but NUL
  }
  // Not UTF-8, so the platform reading is "not Unicode" and the default applies.
  const shell::EnvReading reading = shell::classify_env_bytes(garbage);
  ASSERT_TRUE(std::holds_alternative<shell::EnvNotUnicode>(reading));
  auto fallback = resolve_address(reading);
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->href(), std::string(startup::default_address) + "/");
}

}  // namespace
}  // namespace qiro
