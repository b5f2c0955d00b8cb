#include "core/local_origin/http_response.hpp"

namespace shell {

std::string_view reason_phrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 500:
      return "Internal Server Error";
    default:
      return "";
  }
}

std::string header_block(std::span<const HttpHeader> headers) {
  std::string block;
  for (const HttpHeader& header : headers) {
    if (!block.empty())
      block += "\r\n";
    block += header.name;
    block += ": ";
    block += header.value;
  }
  return block;
}

}  // namespace shell
