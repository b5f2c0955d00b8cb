// Any bytes as a request name, a JSON string literal or a pattern: the verdict always names the
// request exactly (as UTF-8) and the readers never fail in any other way than saying no.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/page_requests/glob_pattern.hpp"
#include "core/page_requests/permission_grant.hpp"
#include "core/page_requests/request_origin.hpp"
#include "core/page_requests/request_refusal.hpp"
#include "text/json_string.hpp"
#include "text/utf8.hpp"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool valid_utf8(std::string_view text) {
  return text::utf8_lossy(text) == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const shell::Grant grant;
  const shell::RequestCaller callers[] = {
      {shell::RequestOrigin::local(), "main", "main"},
      {shell::RequestOrigin::remote("https://ops.example.org/"), "main", "main"},
  };
  for (const shell::RequestCaller& caller : callers) {
    shell::Refusal refusal = shell::judge_request(grant, input, caller);
    require(valid_utf8(refusal.text));
    if (refusal.kind != shell::RefusalKind::no_channel) {
      std::string expected =
          "Command " + text::utf8_lossy(input) +
          (refusal.kind == shell::RefusalKind::not_found ? " not found" : " not allowed by ACL");
      require(refusal.text == expected);
      require(refusal.kind == shell::RefusalKind::not_allowed ||
              (caller.origin.origin_class == shell::OriginClass::local &&
               !input.starts_with("shell:")));
    }
  }

  if (auto text = text::decode_json_string(input)) {
    require(valid_utf8(*text));
  }

  std::size_t half = size / 2;
  // A pattern without wildcards matches exactly itself; with a star in front of it, anything
  // that ends in it.
  std::string_view pattern = input.substr(0, half);
  std::string_view text = input.substr(half);
  if (pattern.find_first_of("*?") == std::string_view::npos) {
    require(shell::glob_matches(pattern, text) == (pattern == text));
    require(shell::glob_matches("*" + std::string{pattern}, text) == text.ends_with(pattern));
  }

  shell::FrameReport report{size % 2 == 0, std::string{input}, std::string{input}};
  shell::RequestOrigin origin = shell::classify_request_origin("qiro://localhost", input, report);
  require(origin.origin_class == shell::OriginClass::remote ||
          shell::is_on_origin("qiro://localhost", input));
  return 0;
}
