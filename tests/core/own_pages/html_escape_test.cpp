// Values from outside only ever read as text in the client's own pages.
#include "core/own_pages/html_escape.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(HtmlEscape, MarkupCharactersBecomeReferencesAndTheRestStays) {
  const struct {
    std::string_view text;
    std::string_view escaped;
  } cases[] = {
      {"", ""},
      {"https://ops.example.org/a?b=1", "https://ops.example.org/a?b=1"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"><img src=x onerror=alert(1)>", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
      {"' onmouseover='x", "&#39; onmouseover=&#39;x"},
      {"a&amp;b", "a&amp;amp;b"},
      {"CN=M\xC3\xBCller & S\xC3\xB6hne", "CN=M\xC3\xBCller &amp; S\xC3\xB6hne"},
      // Ill-formed UTF-8 and NUL become U+FFFD; line breaks and tabs stay.
      {"a\xFF<b", "a\xEF\xBF\xBD&lt;b"},
      {std::string_view("x\0y", 3), "x\xEF\xBF\xBDy"},
      {"\xE2\x82", "\xEF\xBF\xBD"},
      {"line\none\ttab", "line\none\ttab"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(escape_html(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace shell
