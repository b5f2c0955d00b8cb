#include "core/local_origin/window_origin.hpp"
#include <gtest/gtest.h>
#include <url/url.hpp>

#include <vector>

namespace {

struct Case {
  std::string_view start_url;
  std::string_view http;   // the window origin without the HTTPS option
  std::string_view https;  // and with it
};

TEST(WindowOrigin, FromTheStartUrl) {
  const std::vector<Case> cases = {
      {"https://ops.example.org:8443/app", "https://ops.example.org:8443",
       "https://ops.example.org:8443"},
      {"https://ops.example.org:443/app", "https://ops.example.org", "https://ops.example.org"},
      {"https://ops.example.org/", "https://ops.example.org", "https://ops.example.org"},
      {"https://OPS.Example.ORG/", "https://ops.example.org", "https://ops.example.org"},
      {"http://127.0.0.1:5173/x?y#z", "http://127.0.0.1:5173", "http://127.0.0.1:5173"},
      {"http://localhost:80/", "http://localhost", "http://localhost"},
      {"http://localhost:443/", "http://localhost:443", "http://localhost:443"},
      {"https://host:80/", "https://host:80", "https://host:80"},
      {"http://[::1]:8080/", "http://[::1]:8080", "http://[::1]:8080"},
      {"https://user:pw@ops.example.org/", "https://ops.example.org", "https://ops.example.org"},
      {"data:text/html,<p>hi</p>", "null", "null"},
      {"qiro://localhost/", "http://qiro.localhost", "https://qiro.localhost"},
      {"qiro:index.html", "http://qiro.localhost", "https://qiro.localhost"},
      {"about:blank", "http://about.localhost", "https://about.localhost"},
      {"file:///tmp/x.html", "http://file.localhost", "https://file.localhost"},
      {"ftp://files.example.org/", "http://ftp.localhost", "https://ftp.localhost"},
  };
  for (const Case& c : cases) {
    const auto parsed = url::parse(c.start_url);
    ASSERT_TRUE(parsed.has_value()) << c.start_url;
    EXPECT_EQ(shell::window_origin(*parsed), c.http) << c.start_url;
    EXPECT_EQ(shell::window_origin(*parsed, shell::LocalScheme::https), c.https) << c.start_url;
  }
}

TEST(WindowOrigin, HttpWithoutHostIsNull) {
  // The parser never gives an http URL without a host; a record built by hand can have one.
  url::Url record;
  record.scheme = "https";
  EXPECT_EQ(shell::window_origin(record), "null");
  record.host = url::Host{url::HostKind::empty, ""};
  EXPECT_EQ(shell::window_origin(record), "null");
}

}  // namespace
