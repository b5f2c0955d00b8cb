// Any bytes as a request URL: the answer function and the pure steps under it must neither
// crash nor misbehave, and the answers keep their shape whatever comes in.
#include <content_tree.hpp>
#include <desktop_ui_content.hpp>
#include <text/utf8.hpp>
#include "core/local_origin/content_sniff.hpp"
#include "core/local_origin/content_type.hpp"
#include "core/local_origin/local_answer.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void check(bool ok) {
  if (!ok) {
    __builtin_trap();
  }
}

bool is_utf8(std::string_view text) {
  return text::utf8_lossy(text) == text;
}

void check_shape(const shell::LocalAnswer& answer, std::string_view window) {
  check(answer.headers.size() == 2);
  if (answer.status == 200) {
    check(answer.headers[0].name == "Access-Control-Allow-Origin");
    check(answer.headers[0].value == window);
    check(answer.headers[1].name == "Content-Type");
    check(!answer.headers[1].value.empty());
  } else {
    check(answer.status == 500);
    check(answer.headers[0].name == "Content-Type" && answer.headers[0].value == "text/plain");
    check(answer.headers[1].name == "Access-Control-Allow-Origin");
    check(answer.headers[1].value == window);
    check(answer.body.starts_with("asset not found: "));
    check(is_utf8(answer.body));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view window = "https://ops.example.org";

  const std::string path = shell::local_request_path(input);
  check(is_utf8(path));

  // The client's own table always falls back to the start page.
  const shell::LocalAnswer page =
      shell::answer_local_request(qiro::desktop_ui_content(), input, window);
  check_shape(page, window);
  check(page.status == 200 && page.body.size() == 507);

  // A table without that fallback answers 500 for most inputs.
  check_shape(shell::answer_local_request(qiro_test::content_tree(), input, window), window);

  // The body-side steps, with the input as a body.
  (void)shell::sniff_content_type(input);
  check(!shell::content_type_for(path, input).empty());
  return 0;
}
