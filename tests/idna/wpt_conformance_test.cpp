// The WPT IDNA data run the way the URL host parser uses domain to ASCII: the host's code
// points go in, and a result holding a forbidden domain code point is a failure as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "idna.hpp"
#include "text/utf8.hpp"
#include "wpt_cases.hpp"

namespace {

bool is_forbidden_domain_code_point(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u == 0x7F) {
    return true;  // C0 controls, space and DELETE
  }
  return std::string_view("#/:<>?@[\\]^|%").find(c) != std::string_view::npos;
}

std::optional<std::string> host_from_domain(const std::string& input) {
  std::u32string domain = text::decode_utf8(input);
  // The URL parser drops ASCII tabs and newlines anywhere in its input before it reads a host.
  std::erase_if(domain, [](char32_t c) { return c == U'\t' || c == U'\n' || c == U'\r'; });
  auto ascii = url::idna::domain_to_ascii(domain);
  if (ascii && std::any_of(ascii->begin(), ascii->end(), is_forbidden_domain_code_point)) {
    return std::nullopt;
  }
  return ascii;
}

std::vector<idna_test::WptCase> load(const char* name) {
  auto text = idna_test::read_text_file(std::string(IDNA_TEST_DATA_DIR) + "/" + name);
  EXPECT_TRUE(text.has_value()) << text.error();
  if (!text) {
    return {};
  }
  auto cases = idna_test::parse_wpt_cases(*text);
  EXPECT_TRUE(cases.has_value()) << cases.error();
  return cases ? *cases : std::vector<idna_test::WptCase>{};
}

std::string show(const std::optional<std::string>& s) {
  return s ? "\"" + *s + "\"" : "failure";
}

// Runs every case, skipping the empty input and those in `known`; returns the number passed.
int run_cases(const std::vector<idna_test::WptCase>& cases, const std::set<std::string>& known,
              int& skipped) {
  int passed = 0;
  for (const auto& c : cases) {
    if (c.input.empty() || known.contains(c.input)) {
      ++skipped;
      continue;
    }
    const auto got = host_from_domain(c.input);
    EXPECT_EQ(got, c.output) << "input \"" << c.input << "\" (" << c.comment << "): got "
                             << show(got) << ", want " << show(c.output);
    passed += got == c.output ? 1 : 0;
  }
  return passed;
}

TEST(WptIdna, IdnaTestV2) {
  const auto cases = load("IdnaTestV2.json");
  ASSERT_EQ(cases.size(), 2032u);
  int skipped = 0;
  const int passed = run_cases(cases, {}, skipped);
  EXPECT_EQ(skipped, 1);  // only the empty input
  std::cout << "IdnaTestV2: " << passed << " of " << cases.size() - skipped << " passed\n";
}

// These need mapping data newer than Unicode 15.0: U+2F868 maps to U+36FC only from Unicode
// 16.0, and U+1E9E stays a letter of its own (instead of mapping to "ss") only from 16.0.
const std::set<std::string> needs_unicode_16 = {
    "\U0002F868.com",
    "\u1E9E.com",
    "\u1E9E.foo.com",
};

TEST(WptIdna, ToAscii) {
  const auto cases = load("toascii.json");
  ASSERT_EQ(cases.size(), 87u);
  int skipped = 0;
  const int passed = run_cases(cases, needs_unicode_16, skipped);
  EXPECT_EQ(skipped, 3);
  std::cout << "toascii: " << passed << " of " << cases.size() << " passed, " << skipped
            << " need Unicode 16 data\n";
}

TEST(WptIdna, Unicode15DataGivesTheOlderResultsForTheKnownCases) {
  // Pins down why the three cases are skipped: with 15.0 data they give these results.
  EXPECT_EQ(host_from_domain("\U0002F868.com"), std::nullopt);
  EXPECT_EQ(host_from_domain("\u1E9E.com"), "ss.com");
  EXPECT_EQ(host_from_domain("\u1E9E.foo.com"), "ss.foo.com");
}

}  // namespace
