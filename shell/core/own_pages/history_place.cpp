#include "core/own_pages/history_place.hpp"

#include <string>

#include "core/own_pages/page_frame.hpp"

namespace shell {
std::string_view document_address(std::string_view address) {
  return address.substr(0, address.find('#'));
}

OwnPageLoad own_page_load(std::string_view source, std::string_view address) {
  return !address.empty() && asks_for_address(source, address) ? OwnPageLoad::reload
                                                               : OwnPageLoad::navigate;
}

bool asks_for_address(std::string_view request, std::string_view address) {
  return document_address(request) == document_address(address);
}

std::vector<HttpHeader> own_page_answer_headers() {
  return {{"Content-Type", "text/html; charset=utf-8"},
          {"Content-Security-Policy", std::string(kOwnPagePolicy)},
          {"Cache-Control", "no-store"},
          {"X-Content-Type-Options", "nosniff"}};
}

}  // namespace shell
