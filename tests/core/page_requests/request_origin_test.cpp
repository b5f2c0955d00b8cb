#include <gtest/gtest.h>

#include "core/page_requests/request_origin.hpp"

namespace shell {
namespace {

constexpr std::string_view local_origin = "qiro://localhost";

TEST(RequestOrigin, WhatLiesOnTheLocalOrigin) {
  struct Case {
    std::string_view url;
    bool local;
  };
  const Case cases[] = {
      {"qiro://localhost", true},
      {"qiro://localhost/", true},
      {"qiro://localhost/index.html?x#y", true},
      {"qiro://localhost?x", true},
      {"qiro://localhost#y", true},
      {"QIRO://LocalHost/", true},
      {"qiro://localhost:1/", false},
      {"qiro://localhost.evil.test/", false},
      {"qiro://user@localhost/", false},
      {"qiro://localhostx/", false},
      {"qiro:localhost/", false},
      {"qiro:///localhost/", false},
      {"qiro://other/", false},
      {"https://localhost/", false},
      {"http://127.0.0.1:8080/", false},
      {"null", false},
      {"about:blank", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_on_origin(local_origin, c.url), c.local) << c.url;
  }
  EXPECT_FALSE(is_on_origin("", ""));
  EXPECT_FALSE(is_on_origin("", "qiro://localhost/"));
}

TEST(RequestOrigin, ClassifiesFromWhatTheHostSees) {
  struct Case {
    std::string_view what;
    std::string_view web_view_url;
    FrameReport report;
    RequestOrigin expected;
  };
  const Case cases[] = {
      {"local top frame",
       "qiro://localhost/index.html",
       {true, "qiro://localhost", "qiro://localhost/index.html"},
       RequestOrigin::local()},
      {"remote top frame",
       "https://ops.example.org/board",
       {true, "https://ops.example.org", "https://ops.example.org/board"},
       RequestOrigin::remote("https://ops.example.org/board")},
      {"remote top frame whose relay claims local",
       "https://ops.example.org/board",
       {true, "qiro://localhost", "qiro://localhost/"},
       RequestOrigin::remote("https://ops.example.org/board")},
      {"request crossing a navigation to the local page",
       "qiro://localhost/",
       {true, "http://127.0.0.1:4000", "http://127.0.0.1:4000/"},
       RequestOrigin::remote("qiro://localhost/")},
      {"remote frame in a local page",
       "qiro://localhost/",
       {false, "http://127.0.0.1:4000", "qiro://localhost/"},
       RequestOrigin::remote("http://127.0.0.1:4000")},
      {"opaque frame in a local page",
       "qiro://localhost/",
       {false, "null", "qiro://localhost/"},
       RequestOrigin::remote("null")},
      {"local frame in a remote page",
       "https://ops.example.org/",
       {false, "qiro://localhost", "https://ops.example.org/"},
       RequestOrigin::local()},
      {"look-alike frame in a local page",
       "qiro://localhost/",
       {false, "qiro://localhost.evil.test", "qiro://localhost/"},
       RequestOrigin::remote("qiro://localhost.evil.test")},
      {"top frame without an address", "", {true, "", ""}, RequestOrigin::remote("")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classify_request_origin(local_origin, c.web_view_url, c.report), c.expected)
        << c.what;
  }
}

}  // namespace
}  // namespace shell
