// Stored entries that do not expand count as absent, in a lookup and in an answer.
#include "start_page_bytes.hpp"

#include <gtest/gtest.h>
#include "answer_printer.hpp"

#include <desktop_ui_content.hpp>
#include "core/local_origin/local_answer.hpp"
#include "core/local_origin/local_content.hpp"

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes stored_start_page() {
  const auto& stream = qiro::desktop_ui_content().entries[0].compressed;
  return Bytes(stream.begin(), stream.end());
}

struct Damage {
  const char* what;
  Bytes bytes;
};

std::vector<Damage> damaged_streams() {
  const Bytes good = stored_start_page();
  Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  Bytes last_byte_missing(good.begin(), good.end() - 1);
  Bytes trailing = good;
  trailing.push_back(0x00);
  return {
      {"empty", {}},
      {"cut in half", truncated},
      {"last byte missing", last_byte_missing},
      {"bytes after the end of the stream", trailing},
      {"not Brotli at all", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
}

TEST(LocalContent, DamagedStreamsDoNotExpand) {
  for (const Damage& d : damaged_streams()) {
    EXPECT_EQ(shell::expand_brotli(d.bytes, 507), std::nullopt) << d.what;
    EXPECT_EQ(shell::expand_brotli(d.bytes), std::nullopt) << d.what;
  }
}

TEST(LocalContent, ExpandsWhateverTheSizeHint) {
  const Bytes good = stored_start_page();
  for (const std::size_t hint : {0u, 1u, 100u, 506u, 507u, 508u, 1000000u}) {
    EXPECT_EQ(shell::expand_brotli(good, hint), std::string(origin_test::start_page)) << hint;
  }
}

TEST(LocalContent, DamagedEntryIsSkippedLikeAMissingOne) {
  const Bytes good = stored_start_page();
  for (const Damage& d : damaged_streams()) {
    SCOPED_TRACE(d.what);
    // The damaged entry is passed over and the lookup goes on to "/index.html".
    const shell::ContentEntry entries[] = {
        {"/app.js", d.bytes, 507, {}, {}},
        {"/index.html", good, 507, {}, {}},
    };
    const shell::LocalContentTable table{entries, {}, {}};
    EXPECT_EQ(shell::lookup_content(table, "/app.js"), std::nullopt);
    const shell::LocalAnswer answer =
        shell::answer_local_request(table, "http://qiro.localhost/app.js", "null");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, origin_test::start_page);
    EXPECT_EQ(answer.headers.at(1).value, "text/javascript");

    // With the fallback itself damaged there is nothing to answer with.
    const shell::ContentEntry only_damaged[] = {{"/index.html", d.bytes, 507, {}, {}}};
    const shell::LocalAnswer missing = shell::answer_local_request(
        shell::LocalContentTable{only_damaged, {}, {}}, "http://qiro.localhost/", "null");
    EXPECT_EQ(missing.status, 500);
    EXPECT_EQ(missing.body, "asset not found: index.html");
  }
}

}  // namespace
