// Answers of the local origin from the client's own table: every path gets the start page,
// and only the content type follows the path.
#include "start_page_bytes.hpp"

#include <gtest/gtest.h>
#include "answer_printer.hpp"

#include <desktop_ui_content.hpp>
#include "core/local_origin/local_answer.hpp"
#include "core/local_origin/local_origin.hpp"

#include <string>
#include <vector>

namespace {

using origin_test::start_page;
using shell::HttpHeader;
using shell::LocalAnswer;

constexpr std::string_view window = "https://ops.example.org:8443";

LocalAnswer page_as(std::string_view type) {
  return LocalAnswer{
      200,
      {{"Access-Control-Allow-Origin", std::string(window)}, {"Content-Type", std::string(type)}},
      std::string(start_page)};
}

struct PathCase {
  std::string path;  // what follows the origin, query and fragment included
  std::string_view type;
};

// Every one of these finds the start page, directly or through the fallbacks.
const std::vector<PathCase> path_cases = {
    {"/", "text/html"},  // the base address
    {"", "text/html"},   // the bare origin
    {"/index.html", "text/html"},
    {"/index", "text/html"},
    {"/foo/", "text/html"},
    {"/a/b/c", "text/html"},
    {"/logo.png", "text/html"},  // sniffed as HTML: the bytes are the page
    {"/app.js", "text/javascript"},
    {"/app.mjs", "text/javascript"},
    {"/data.json", "application/json"},
    {"/data.jsonld", "application/ld+json"},
    {"/Style.CSS", "text/css"},
    {"/theme.less", "text/css"},
    {"/theme.sass", "text/css"},
    {"/theme.styl", "text/css"},
    {"/css", "text/css"},  // no dot: the whole path is the extension
    {"/table.csv", "text/csv"},
    {"/icon.svg", "image/svg+xml"},
    {"/readme.TXT", "text/plain"},
    {"/page.html", "text/html"},
    {"/favicon.ico", "text/html"},  // sniffing finds the page before the extension counts
    {"/movie.mp4", "text/html"},
    {"/letter.rtf", "text/html"},
    {"/blob.bin", "text/html"},
    {"/?x=1#top", "text/html"},
    {"/app.js?v=2", "text/javascript"},
    {"/data#x.json", "text/html"},  // the fragment is cut before the extension is read
    {"/data.json?type=.js", "application/json"},
    {"/%69ndex.html", "text/html"},
    {"/%41pp.%4A%53", "text/javascript"},
    {"/%", "text/html"},  // malformed escapes stay as they are
    {"/%zz.css", "text/css"},
    {"/%4", "text/html"},
    {"/%E0%A4.js", "text/javascript"},  // a cut-short sequence becomes U+FFFD
    {"/%FF%FE", "text/html"},
    {"/../index.html", "text/html"},
    {"/..%2F..%2Fetc%2Fpasswd", "text/html"},
    {"/%2E%2E/app.js", "text/javascript"},
    {"/\\index.html", "text/html"},
    {"/a\\b\\c.css", "text/css"},
    {"//", "text/html"},
    {"/./index.html", "text/html"},
    {"/a.b/c", "text/html"},  // the extension is "b/c"
    {"/" + std::string(10000, 'a') + ".json", "application/json"},
    {"/" + std::string(10000, 'a'), "text/html"},
};

class StartPageAnswer : public testing::TestWithParam<std::string_view> {};

TEST_P(StartPageAnswer, EveryPathGetsTheStartPage) {
  const std::string_view base = GetParam();  // the origin, without its trailing "/"
  for (const PathCase& c : path_cases) {
    const std::string url = std::string(base) + std::string(c.path);
    SCOPED_TRACE(url.size() > 200 ? url.substr(0, 200) + "..." : url);
    EXPECT_EQ(shell::answer_local_request(qiro::desktop_ui_content(), url, window),
              page_as(c.type));
  }
}

INSTANTIATE_TEST_SUITE_P(BothOrigins, StartPageAnswer,
                         testing::Values(shell::local_http_origin,
                                         std::string_view("qiro://localhost")));

TEST(StartPageAnswer, BaseAddressesGiveThePageByteForByte) {
  for (const std::string_view base : {shell::local_http_base, shell::local_scheme_base}) {
    const LocalAnswer answer =
        shell::answer_local_request(qiro::desktop_ui_content(), base, window);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.size(), 507u);
    EXPECT_EQ(answer.body, start_page);
  }
}

TEST(StartPageAnswer, NoOtherHeaderAndNeverAPolicy) {
  for (const PathCase& c : path_cases) {
    const LocalAnswer answer = shell::answer_local_request(
        qiro::desktop_ui_content(), std::string(shell::local_http_origin) + std::string(c.path),
        "null");
    ASSERT_EQ(answer.headers.size(), 2u);
    EXPECT_EQ(answer.headers[0], (HttpHeader{"Access-Control-Allow-Origin", "null"}));
    EXPECT_EQ(answer.headers[1].name, "Content-Type");
    for (const HttpHeader& header : answer.headers) {
      EXPECT_NE(header.name, "Content-Security-Policy");
    }
  }
}

struct RequestPathCase {
  std::string_view url;
  std::string_view path;
};

TEST(LocalRequestPath, CutsDecodesAndTrims) {
  const std::vector<RequestPathCase> cases = {
      {"http://qiro.localhost", "index.html"},
      {"http://qiro.localhost/", "index.html"},
      {"http://qiro.localhost/?a#b", "index.html"},
      {"http://qiro.localhost#/x/y", "index.html"},
      {"qiro://localhost/a/b/", "a/b"},
      {"qiro://localhost/a/b//", "a/b/"},  // only one trailing "/" goes
      {"qiro://localhost//x", "/x"},       // only one leading "/" goes
      {"http://qiro.localhost:8080/x", "x"},
      {"http://qiro.localhost/%2F", "/"},  // an encoded "/" is not trimmed
      {"http://qiro.localhost/caf%C3%A9", "caf\xC3\xA9"},
      {"http://qiro.localhost/%C3%28", "\xEF\xBF\xBD("},
      {"http://qiro.localhost/%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"http://qiro.localhost/%F0%9F%98%80", "\xF0\x9F\x98\x80"},
      {"http://qiro.localhost/%%41%", "%A%"},
      {"qiro:index.html", "index.html"},  // no authority: the rest after the scheme
      {"qiro:/x", "x"},
      {"/just/a/path", "just/a/path"},
      {"1http://x/y", "1http://x/y"},  // not a scheme
  };
  for (const RequestPathCase& c : cases) {
    EXPECT_EQ(shell::local_request_path(c.url), c.path) << c.url;
  }
}

}  // namespace
