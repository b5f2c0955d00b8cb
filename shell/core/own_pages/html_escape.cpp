#include "core/own_pages/html_escape.hpp"

#include "text/utf8.hpp"

namespace shell {

std::string escape_html(std::string_view text) {
  const std::string valid = text::utf8_lossy(text);
  std::string out;
  out.reserve(valid.size());
  for (char c : valid) {
    switch (c) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      case '\'':
        out.append("&#39;");
        break;
      case '\0':
        out.append("\xEF\xBF\xBD");
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace shell
