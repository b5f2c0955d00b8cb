// Answers from a table of many pages in subfolders and without "/index.html": the lookup
// order, the content-type rule against real bodies, and the 500 answer when nothing matches.
#include <gtest/gtest.h>
#include <content_tree.hpp>
#include "answer_printer.hpp"

#include "core/local_origin/local_answer.hpp"

#include <string>
#include <vector>

namespace {

using shell::LocalAnswer;

constexpr std::string_view window = "http://127.0.0.1:5173";

LocalAnswer found(std::string_view type, std::string body) {
  return LocalAnswer{
      200,
      {{"Access-Control-Allow-Origin", std::string(window)}, {"Content-Type", std::string(type)}},
      std::move(body)};
}

LocalAnswer not_found(std::string_view path) {
  return LocalAnswer{
      500,
      {{"Content-Type", "text/plain"}, {"Access-Control-Allow-Origin", std::string(window)}},
      "asset not found: " + std::string(path)};
}

struct TreeCase {
  std::string_view path;
  LocalAnswer answer;
};

LocalAnswer answer(std::string_view path) {
  return shell::answer_local_request(qiro_test::content_tree(),
                                     "qiro://localhost" + std::string(path), window);
}

TEST(TreeAnswer, LookupOrderContentTypeAndMisses) {
  const std::string png(
      "\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00"
      "\x1f\x15\xc4\x89",
      33);
  const std::vector<TreeCase> cases = {
      // P itself, then P + ".html" (before P + "/index.html"), then P + "/index.html".
      {"/docs/index.html", found("text/html", "<!doctype html><title>docs</title>\n")},
      {"/docs", found("text/html", "<!doctype html><title>docs page</title>\n")},
      {"/docs/", found("text/html", "<!doctype html><title>docs page</title>\n")},
      {"/docs/guide", found("text/html", "<p>guide</p>\n")},
      {"/guide", found("text/html", "<h1>guide index</h1>\n")},
      {"/docs\\guide", found("text/html", "<p>guide</p>\n")},
      {"/docs//./guide.html", found("text/html", "<p>guide</p>\n")},
      {"/docs%5Cguide.html", found("text/html", "<p>guide</p>\n")},
      // The body decides over an extension outside the text rows.
      {"/img/logo.png", found("image/png", png)},
      {"/img/icon.ico", found("image/png", png.substr(0, 16))},
      {"/img/plain.ico", found("image/vnd.microsoft.icon", "not an image at all")},
      {"/empty.bin", found("application/octet-stream", "")},
      // Text rows go by the extension even when the body looks like a page.
      {"/notes.txt", found("text/plain", "<html> looks like a page but is named as text\n")},
      {"/data.json", found("application/json", "{\"a\":1}\n")},
      {"/a%20b.txt", found("text/plain", "space in the name\n")},
      {"/%C3%BCmlaut.txt", found("text/plain", "non-ASCII name\n")},
      // HTML is read as UTF-8: each ill-formed subpart becomes U+FFFD, valid text stays.
      {"/docs/broken.html",
       found("text/html",
             "<p>\xEF\xBF\xBD\xEF\xBF\xBD caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD</p>\n")},
      // Nothing matches and the table has no "/index.html" to fall back on.
      {"/", not_found("index.html")},
      {"", not_found("index.html")},
      {"/missing.js", not_found("missing.js")},
      {"/img", not_found("img")},
      {"/Data.json", not_found("Data.json")},                  // lookup is case-sensitive
      {"/docs/../data.json", not_found("docs/../data.json")},  // ".." is no way out
      {"/..%2Fdata.json", not_found("../data.json")},
      {"/%C3%28.txt", not_found("\xEF\xBF\xBD(.txt")},
      {"/%", not_found("%")},
      {"/x?y#z", not_found("x")},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(answer(c.path), c.answer);
  }
}

TEST(TreeAnswer, EmptyTableAnswers500) {
  const shell::LocalContentTable empty{};
  EXPECT_EQ(shell::answer_local_request(empty, "http://qiro.localhost/app.js", window),
            not_found("app.js"));
}

}  // namespace
