// The parts of an answer that engines taking HTTP responses as text (WebView2) want spelled out.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/local_origin/local_answer.hpp"

namespace shell {

// The standard reason phrase of `status` (RFC 9110), "" for a code it does not know.
std::string_view reason_phrase(int status);

// The headers as one block, "Name: value" lines joined by CR LF, in their order.
std::string header_block(std::span<const HttpHeader> headers);

}  // namespace shell
