// The start page on disk and in the embedded table, byte for byte.
#include "start_page_bytes.hpp"

#include <gtest/gtest.h>
#include <desktop_ui_content.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using origin_test::start_page;

std::string read_source_page() {
  std::ifstream in(QIRO_START_PAGE_FILE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StartPage, FileHoldsExactlyThePage) {
  const std::string bytes = read_source_page();
  ASSERT_EQ(bytes.size(), 507u) << "a checkout that turned CR LF into LF gives 498";
  EXPECT_EQ(bytes, start_page);
}

TEST(StartPage, NineLinesEndedByCrLfAndOneNonAsciiCharacter) {
  const std::string bytes = read_source_page();
  std::size_t crlf = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2)) {
    ++crlf;
  }
  EXPECT_EQ(crlf, 9u);
  EXPECT_EQ(std::ranges::count(bytes, '\n'), 9) << "every line end is CR LF";
  EXPECT_EQ(std::ranges::count(bytes, '\r'), 9);
  EXPECT_TRUE(bytes.ends_with("</html>\r\n"));
  const auto non_ascii =
      std::ranges::count_if(bytes, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  EXPECT_EQ(non_ascii, 2);
  EXPECT_NE(bytes.find("ben\xC3\xB6tigt"), std::string::npos);
}

TEST(StartPage, TableHoldsOnlyTheCompressedPage) {
  const shell::LocalContentTable& table = qiro::desktop_ui_content();
  ASSERT_EQ(table.entries.size(), 1u);
  const shell::ContentEntry& entry = table.entries[0];
  EXPECT_EQ(entry.key, "/index.html");
  EXPECT_LT(entry.compressed.size(), start_page.size()) << "stored compressed, not raw";
  EXPECT_EQ(entry.expanded_size, 507u);
  EXPECT_TRUE(entry.script_hashes.empty());
  EXPECT_TRUE(entry.style_hashes.empty());
  EXPECT_TRUE(table.script_hashes.empty());
  EXPECT_TRUE(table.style_hashes.empty());
  EXPECT_EQ(shell::lookup_content(table, "/index.html"), std::string(start_page));
}

}  // namespace
