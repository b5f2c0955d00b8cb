// The WPT URL data, run with the semantics of the WPT harnesses (see README.md): every test is
// run, the counts are printed, and every failing test is listed with what came out.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "text/json.hpp"
#include "url/url.hpp"

namespace {

using text::JsonObject;
using text::JsonValue;

std::vector<JsonValue> load_tests(const std::string& name) {
  const std::string path = std::string(QIRO_URL_TEST_DATA) + "/" + name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << "cannot open " << path;
  std::stringstream text;
  text << file.rdbuf();
  auto document = text::parse_json(text.str());
  EXPECT_TRUE(document.has_value()) << path << ": " << document.error();
  std::vector<JsonValue> tests;
  if (!document)
    return tests;
  const auto* items = std::get_if<text::JsonArray>(&document->data);
  EXPECT_NE(items, nullptr) << path << " is not an array";
  if (items == nullptr)
    return tests;
  for (const auto& item : *items) {
    if (item.as_object() != nullptr)
      tests.push_back(item);  // plain strings are comments
  }
  return tests;
}

std::string field(const JsonObject& test, std::string_view name) {
  const auto it = test.find(name);
  if (it == test.end() || it->second.as_string() == nullptr)
    return {};
  return *it->second.as_string();
}

bool has_field(const JsonObject& test, std::string_view name) {
  return test.contains(name);
}

// What `new URL(input, base)` gives, as "failure" or the getters.
std::string describe_result(const std::expected<url::Url, url::Failure>& result) {
  if (!result)
    return "failure (" + std::string(url::describe(result.error())) + ")";
  return result->href();
}

std::expected<url::Url, url::Failure> construct(const std::string& input, const JsonValue* base) {
  if (base == nullptr || base->is_null())
    return url::parse(input);
  const auto parsed_base = url::parse(*base->as_string());
  if (!parsed_base)
    return parsed_base;  // the constructor throws for an invalid base too
  return url::parse(input, &*parsed_base);
}

struct Report {
  int passed = 0;
  int total = 0;
  std::vector<std::string> failures;

  void add(bool ok, const std::string& what) {
    ++total;
    if (ok) {
      ++passed;
    } else {
      failures.push_back(what);
    }
  }
  void print(std::string_view name) const {
    std::cout << name << ": " << passed << " of " << total << " passed\n";
    for (const auto& f : failures)
      std::cout << "  FAILED " << f << "\n";
  }
};

TEST(WptUrlTestData, AllTestsPass) {
  const auto tests = load_tests("urltestdata.json");
  Report report;
  int with_base = 0;
  int without_base = 0;
  const char* getters[] = {"protocol", "username", "password", "host", "hostname",
                           "port",     "pathname", "search",   "hash"};
  for (const auto& value : tests) {
    const JsonObject& test = *value.as_object();
    const std::string input = field(test, "input");
    const JsonValue* base = &test.at("base");
    (base->is_null() ? without_base : with_base) += 1;
    const auto result = construct(input, base);
    const std::string label = "input \"" + input + "\" base " +
                              (base->is_null() ? "null" : "\"" + field(test, "base") + "\"");
    if (has_field(test, "failure")) {
      report.add(!result.has_value(), label + ": expected failure, got " + describe_result(result));
      continue;
    }
    if (!result) {
      report.add(false,
                 label + ": expected " + field(test, "href") + ", got " + describe_result(result));
      continue;
    }
    std::string mismatches;
    auto check = [&](std::string_view name, const std::string& actual) {
      if (actual != field(test, name)) {
        mismatches += " " + std::string(name) + "=\"" + actual + "\" (expected \"" +
                      field(test, name) + "\")";
      }
    };
    check("href", result->href());
    const std::string values[] = {result->protocol(),      result->username,   result->password,
                                  result->host_and_port(), result->hostname(), result->port_text(),
                                  result->pathname(),      result->search(),   result->hash()};
    for (std::size_t i = 0; i < std::size(getters); ++i)
      check(getters[i], values[i]);
    if (has_field(test, "origin"))
      check("origin", result->origin());
    report.add(mismatches.empty(), label + ":" + mismatches);
  }
  report.print("urltestdata.json");
  EXPECT_EQ(without_base, 531);
  EXPECT_EQ(with_base, 328);
  EXPECT_EQ(report.passed, report.total) << report.failures.size() << " failed; see the list";
}

// Inputs of toascii.json whose expected results need UTS #46 data newer than the Unicode 15.0
// tables this build uses.
const std::set<std::string> needs_newer_unicode = {
    "\xF0\xAF\xA1\xA8.com",  // U+2F868: disallowed in 15.0, mapped to U+36FC from 16.0
    "\xE1\xBA\x9E.com",      // U+1E9E: mapped to "ss" in 15.0, kept (xn--zca) from 16.0
    "\xE1\xBA\x9E.foo.com",
};

// The toascii.window.js and IdnaTestV2.window.js checks of one test on "https://HOST/x".
bool host_test_passes(const std::string& host_input, const JsonValue& output, std::string& got) {
  const auto result = url::parse("https://" + host_input + "/x");
  got = describe_result(result);
  if (output.is_null())
    return !result.has_value();
  const std::string& expected = *output.as_string();
  return result && result->host_and_port() == expected && result->hostname() == expected &&
         result->pathname() == "/x" && result->href() == "https://" + expected + "/x";
}

TEST(WptToAscii, AllButTheNewerUnicodeTestsPass) {
  const auto tests = load_tests("toascii.json");
  Report report;
  std::vector<std::string> known;
  for (const auto& value : tests) {
    const JsonObject& test = *value.as_object();
    const std::string input = field(test, "input");
    std::string got;
    const bool ok = host_test_passes(input, test.at("output"), got);
    if (needs_newer_unicode.contains(input)) {
      known.push_back("\"" + input + "\": " + (ok ? "passes" : "fails, got " + got));
      continue;
    }
    report.add(ok, "\"" + input + "\": got " + got);
  }
  report.print("toascii.json");
  for (const auto& k : known)
    std::cout << "  known (needs Unicode 16 data) " << k << "\n";
  EXPECT_EQ(tests.size(), 87u);
  EXPECT_EQ(known.size(), needs_newer_unicode.size());
  EXPECT_EQ(report.passed, report.total) << report.failures.size() << " failed; see the list";
}

// The IdnaTestV2 harness percent-encodes the code points that would end the host.
std::string encode_host_ending_code_points(const std::string& input) {
  std::string out;
  for (char c : input) {
    switch (c) {
      case ':':
        out += "%3A";
        break;
      case '/':
        out += "%2F";
        break;
      case '?':
        out += "%3F";
        break;
      case '#':
        out += "%23";
        break;
      case '\\':
        out += "%5C";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

TEST(WptIdnaTestV2, AllTestsPass) {
  const auto tests = load_tests("IdnaTestV2.json");
  Report report;
  for (const auto& value : tests) {
    const JsonObject& test = *value.as_object();
    const std::string input = field(test, "input");
    if (input.empty())
      continue;
    std::string got;
    const bool ok = host_test_passes(encode_host_ending_code_points(input), test.at("output"), got);
    report.add(ok, "\"" + input + "\": got " + got);
  }
  report.print("IdnaTestV2.json");
  EXPECT_EQ(report.total, 2031);
  EXPECT_EQ(report.passed, report.total) << report.failures.size() << " failed; see the list";
}

}  // namespace
