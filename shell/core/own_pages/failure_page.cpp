#include "core/own_pages/failure_page.hpp"

#include <string_view>

#include "core/certificates/fingerprint.hpp"
#include "core/load_failures/certificate_texts.hpp"
#include "core/load_failures/failure_texts.hpp"
#include "core/own_pages/html_escape.hpp"
#include "core/own_pages/page_frame.hpp"

namespace shell {
namespace {

struct PageWords {
  std::string_view try_again;
  std::string_view host;
  std::string_view issuer;
  std::string_view fingerprint;
  std::string_view unknown;
  std::string_view no_details;
};

constexpr PageWords kEnglish{
    .try_again = "Try again",
    .host = "Host",
    .issuer = "Issued by",
    .fingerprint = "SHA-256 fingerprint",
    .unknown = "unknown",
    .no_details = "The engine did not pass on the certificate's details.",
};

constexpr PageWords kGerman{
    .try_again = "Erneut versuchen",
    .host = "Server",
    .issuer = "Ausgestellt von",
    .fingerprint = "SHA-256-Fingerabdruck",
    .unknown = "unbekannt",
    .no_details = "Die Engine hat die Angaben des Zertifikats nicht weitergegeben.",
};

void add_term(std::string& out, std::string_view term, std::string_view value,
              std::string_view value_style = {}) {
  out.append("      <dt style=\"font-weight:600\">");
  out.append(escape_html(term));
  out.append("</dt><dd style=\"margin:0 0 0.5rem 0");
  out.append(value_style);
  out.append("\">");
  out.append(escape_html(value));
  out.append("</dd>\n");
}

std::string certificate_markup(const LoadFailure& failure, const PageWords& words) {
  std::string out = "    <dl>\n";
  add_term(out, words.host, host_of_address(failure.address));
  if (failure.certificate) {
    const std::string fingerprint = sha256_fingerprint(failure.certificate->der);
    const std::string& issuer = failure.certificate->issuer;
    add_term(out, words.issuer, issuer.empty() ? words.unknown : std::string_view(issuer));
    add_term(out, words.fingerprint,
             fingerprint.empty() ? words.unknown : std::string_view(fingerprint),
             ";font-family:monospace;word-break:break-all");
  }
  out.append("    </dl>\n");
  if (!failure.certificate)
    out.append(paragraph_markup(words.no_details));
  return out;
}

}  // namespace

std::string failure_page(const LoadFailure& failure, ClockTime next_try_at, UiLanguage language) {
  const PageWords& words = language == UiLanguage::german ? kGerman : kEnglish;
  const FailureTexts texts = failure_texts(failure.kind, failure.address, language);
  std::string body = heading_markup(texts.headline);
  body.append(paragraph_markup(texts.explanation));
  std::string advice = texts.advice;
  if (failure.kind == LoadFailureKind::certificate_untrusted) {
    const std::string host = host_of_address(failure.address);
    if (failure.certificate) {
      for (const std::string& reason : certificate_reasons(*failure.certificate, host, language))
        body.append(paragraph_markup(reason));
      advice = certificate_advice(failure.certificate->problems, host, language);
    }
    body.append(certificate_markup(failure, words));
  }
  body.append(paragraph_markup(advice));
  body.append(button_markup(PageAction::try_again, words.try_again));
  body.append(paragraph_markup(retry_notice(failure.kind, next_try_at, language)));
  if (const std::string code = engine_code_line(failure.engine_code, language); !code.empty())
    body.append(small_print_markup(code));
  return own_page_document(language, texts.headline, body);
}

}  // namespace shell
