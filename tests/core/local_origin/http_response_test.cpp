// Reason phrases and the header block of answers handed to an engine as text.
#include "core/local_origin/http_response.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(HttpResponse, ReasonPhrasesOfTheAnswersWeGive) {
  EXPECT_EQ(reason_phrase(200), "OK");
  EXPECT_EQ(reason_phrase(500), "Internal Server Error");
  EXPECT_EQ(reason_phrase(299), "");
}

TEST(HttpResponse, HeadersAreJoinedInTheirOrderWithoutATrailingBreak) {
  const HttpHeader headers[] = {{"Access-Control-Allow-Origin", "https://a.example:8443"},
                                {"Content-Type", "text/html"}};
  EXPECT_EQ(header_block(headers),
            "Access-Control-Allow-Origin: https://a.example:8443\r\nContent-Type: text/html");
  EXPECT_EQ(header_block({}), "");
}

}  // namespace
}  // namespace shell
