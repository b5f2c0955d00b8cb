#include "core/local_origin/local_address.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct Case {
  std::string_view url;
  bool local;
};

TEST(LocalAddress, OnlyTheLocalHostOfEachFormIsTheLocalOrigin) {
  const Case cases[] = {
      {"qiro://localhost/", true},
      {"qiro://localhost", true},
      {"qiro://localhost/app.js?x=1#top", true},
      {"qiro://localhost/a/../b", true},
      {"http://qiro.localhost/", true},
      {"http://QIRO.localhost:80/index.html", true},
      // Other hosts of the custom scheme, and the right host in another form.
      {"qiro://evil/", false},
      {"qiro://evil.localhost/", false},
      {"qiro://localhost.evil/", false},
      {"qiro://localhost./", false},
      {"qiro://127.0.0.1/", false},
      {"qiro://[::1]/", false},
      // Opaque hosts keep their case: "LOCALHOST" is an origin of its own.
      {"qiro://LOCALHOST/", false},
      {"qiro://localhost:1/", false},
      {"qiro://user@localhost/", false},
      {"qiro://:pw@localhost/", false},
      {"qiro:///index.html", false},
      {"qiro:index.html", false},
      {"qiro:localhost/", false},
      // Over http: only qiro.localhost on the default port.
      {"http://qiro.localhost:8080/", false},
      {"http://evil.qiro.localhost/", false},
      {"http://localhost/", false},
      {"https://qiro.localhost/", false},
      {"http://user@qiro.localhost/", false},
      {"qiro.localhost/", false},
      {"", false},
      {"qiro://local host/", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shell::is_local_origin_address(c.url), c.local) << c.url;
}

}  // namespace
