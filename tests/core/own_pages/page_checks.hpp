// What every page of the client's own must be, checked on the generated text: a complete
// document in the start page's style whose tags and attributes are only the few the pages use
// (so nothing from outside turned into markup), with no script and no link but its buttons.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.hpp"

namespace shell::page_checks {

inline constexpr std::string_view kStartPageBodyStyle =
    "<body style=\"font-family:system-ui,sans-serif;background:#f6f8f6;color:#173b2d;"
    "padding:3rem\">";

struct Tag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
};

// Every tag of the page, read the simple way our pages are written: attribute values in double
// quotes. Anything else (an unquoted value, a tag that never closes) fails the test.
inline std::vector<Tag> tags_of(std::string_view page) {
  std::vector<Tag> tags;
  std::size_t at = 0;
  while ((at = page.find('<', at)) != std::string_view::npos) {
    Tag tag;
    std::size_t i = at + 1;
    while (i < page.size() && page[i] != ' ' && page[i] != '>')
      tag.name.push_back(page[i++]);
    while (i < page.size() && page[i] != '>') {
      if (page[i] == ' ') {
        ++i;
        continue;
      }
      std::string name;
      while (i < page.size() && page[i] != '=' && page[i] != ' ' && page[i] != '>')
        name.push_back(page[i++]);
      std::string value;
      if (i < page.size() && page[i] == '=') {
        if (i + 1 >= page.size() || page[i + 1] != '"') {
          ADD_FAILURE() << "unquoted value of " << name << " in <" << tag.name;
          return tags;
        }
        const std::size_t end = page.find('"', i + 2);
        if (end == std::string_view::npos) {
          ADD_FAILURE() << "a value that never ends in <" << tag.name;
          return tags;
        }
        value = std::string(page.substr(i + 2, end - i - 2));
        i = end + 1;
      }
      tag.attributes.emplace_back(name, value);
    }
    if (i >= page.size()) {
      ADD_FAILURE() << "<" << tag.name << " never closes";
      return tags;
    }
    tags.push_back(std::move(tag));
    at = i;
  }
  return tags;
}

// The href of every link.
inline std::vector<std::string> links_of(std::string_view page) {
  std::vector<std::string> links;
  for (const Tag& tag : tags_of(page)) {
    for (const auto& [name, value] : tag.attributes) {
      if (name == "href")
        links.push_back(value);
    }
  }
  return links;
}

inline void expect_own_page(std::string_view page, std::string_view lang) {
  EXPECT_TRUE(page.starts_with("<!doctype html>\n<html lang=\"" + std::string(lang) + "\">"))
      << page.substr(0, 40);
  EXPECT_TRUE(page.ends_with("</body>\n</html>\n"));
  EXPECT_NE(page.find(kStartPageBodyStyle), std::string_view::npos);
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                      "'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\">"),
            std::string_view::npos);
  EXPECT_TRUE(text::is_valid_utf8(page));
  const std::set<std::string_view> tag_names = {
      "!doctype", "html",  "/html", "head", "/head", "meta", "title", "/title",
      "body",     "/body", "h1",    "/h1",  "p",     "/p",   "a",     "/a",
      "dl",       "/dl",   "dt",    "/dt",  "dd",    "/dd"};
  const std::set<std::string_view> attribute_names = {"html",    "lang",       "charset", "name",
                                                      "content", "http-equiv", "style",   "href"};
  for (const Tag& tag : tags_of(page)) {
    EXPECT_TRUE(tag_names.contains(tag.name)) << "<" << tag.name;
    for (const auto& [name, value] : tag.attributes)
      EXPECT_TRUE(attribute_names.contains(name)) << name << " in <" << tag.name;
  }
}

}  // namespace shell::page_checks
