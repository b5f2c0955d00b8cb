#include "core/own_pages/page_frame.hpp"

#include "core/own_pages/html_escape.hpp"

namespace shell {
namespace {

constexpr std::string_view kBodyStyle =
    "font-family:system-ui,sans-serif;background:#f6f8f6;color:#173b2d;padding:3rem";
constexpr std::string_view kButtonStyle =
    "display:inline-block;padding:0.6rem 1.2rem;border-radius:0.4rem;background:#173b2d;"
    "color:#f6f8f6;font-weight:600;text-decoration:none";

std::string element(std::string_view open, std::string_view text, std::string_view close) {
  std::string out(open);
  out.append(escape_html(text));
  out.append(close);
  return out;
}

}  // namespace

std::string own_page_document(UiLanguage language, std::string_view title, std::string_view body) {
  std::string out = "<!doctype html>\n<html lang=\"";
  out.append(language_tag(language));
  out.append(
      "\">\n  <head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\"><meta http-equiv=\"Content-Security-Policy\" content=\"");
  out.append(kOwnPagePolicy);
  out.append("\"><title>QIRO ops \u2013 ");
  out.append(escape_html(title));
  out.append("</title></head>\n  <body style=\"");
  out.append(kBodyStyle);
  out.append("\">\n");
  out.append(body);
  out.append("  </body>\n</html>\n");
  return out;
}

std::string heading_markup(std::string_view text) {
  return element("    <h1>", text, "</h1>\n");
}

std::string paragraph_markup(std::string_view text) {
  return element("    <p>", text, "</p>\n");
}

std::string small_print_markup(std::string_view text) {
  return element("    <p style=\"font-size:0.875rem\">", text, "</p>\n");
}

std::string button_markup(PageAction action, std::string_view label) {
  std::string out = "    <p><a href=\"";
  out.append(page_action_url(action));
  out.append("\" style=\"");
  out.append(kButtonStyle);
  out.append("\">");
  out.append(escape_html(label));
  out.append("</a></p>\n");
  return out;
}

}  // namespace shell
