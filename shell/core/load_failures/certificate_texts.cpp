#include "core/load_failures/certificate_texts.hpp"

#include <array>
#include <chrono>
#include <cstddef>
#include <initializer_list>

namespace shell {
namespace {

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts)
    out.append(part);
  return out;
}

// A certificate can carry hundreds of names; the page names the first few.
constexpr std::size_t kNamesShown = 5;

std::string names_text(const UntrustedCertificate& certificate, UiLanguage language) {
  const std::vector<std::string>& names = certificate.names;
  if (names.empty())
    return certificate.subject;
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    if (i > 0)
      out.append(", ");
    out.append(names[i]);
  }
  if (names.size() > kNamesShown) {
    const std::string more = std::to_string(names.size() - kNamesShown);
    out.append(language == UiLanguage::german ? cat({" und ", more, " weitere"})
                                              : cat({" and ", more, " more"}));
  }
  return out;
}

std::string two_digits(unsigned value) {
  return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

constexpr std::array<std::string_view, 12> kEnglishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> kGermanMonths = {
    "Januar", "Februar", "M\u00e4rz", "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

bool self_signed(const UntrustedCertificate& certificate) {
  return certificate.problems.unknown_issuer && !certificate.issuer.empty() &&
         certificate.issuer == certificate.subject;
}

bool nothing_known(const CertificateProblems& problems) {
  return problems == CertificateProblems{};
}

std::vector<std::string> english_reasons(const UntrustedCertificate& certificate,
                                         std::string_view host) {
  const CertificateProblems& problems = certificate.problems;
  std::vector<std::string> out;
  if (self_signed(certificate)) {
    out.push_back(
        "The certificate is self-signed: no certificate authority this computer trusts vouches "
        "for it.");
  } else if (problems.unknown_issuer) {
    out.push_back(certificate.issuer.empty()
                      ? std::string("The certificate was issued by a certificate authority this "
                                    "computer does not trust.")
                      : cat({"The certificate was issued by \u201c", certificate.issuer,
                             "\u201d, a certificate authority this computer does not trust."}));
  }
  if (problems.invalid) {
    out.push_back(
        "The system does not accept the certificate as valid; most often no certificate "
        "authority this computer trusts vouches for it.");
  }
  if (problems.wrong_name) {
    const std::string names = names_text(certificate, UiLanguage::english);
    out.push_back(names.empty() ? cat({"The certificate is not for ", host, "."})
                                : cat({"The certificate is for ", names, ", not for ", host, "."}));
  }
  if (problems.expired) {
    out.push_back(certificate.not_after
                      ? cat({"The certificate expired on ",
                             utc_date_text(*certificate.not_after, UiLanguage::english), "."})
                      : std::string("The certificate has expired."));
  }
  if (problems.not_yet_valid)
    out.push_back("The certificate is not valid yet.");
  if (problems.revoked)
    out.push_back("Its issuer has revoked the certificate.");
  if (problems.insecure) {
    out.push_back("The certificate is made with an algorithm that is no longer considered secure.");
  }
  if (nothing_known(problems))
    out.push_back("The engine did not say what is wrong with the certificate.");
  return out;
}

std::vector<std::string> german_reasons(const UntrustedCertificate& certificate,
                                        std::string_view host) {
  const CertificateProblems& problems = certificate.problems;
  std::vector<std::string> out;
  if (self_signed(certificate)) {
    out.push_back(
        "Das Zertifikat ist selbstsigniert: Keine Zertifizierungsstelle, der dieser Computer "
        "vertraut, b\u00fcrgt daf\u00fcr.");
  } else if (problems.unknown_issuer) {
    out.push_back(certificate.issuer.empty()
                      ? std::string("Das Zertifikat wurde von einer Zertifizierungsstelle "
                                    "ausgestellt, der dieser Computer nicht vertraut.")
                      : cat({"Das Zertifikat wurde von \u201e", certificate.issuer,
                             "\u201c ausgestellt, einer Zertifizierungsstelle, der dieser "
                             "Computer nicht vertraut."}));
  }
  if (problems.invalid) {
    out.push_back(
        "Das System erkennt das Zertifikat nicht als g\u00fcltig an; meist b\u00fcrgt keine "
        "Zertifizierungsstelle, der dieser Computer vertraut, daf\u00fcr.");
  }
  if (problems.wrong_name) {
    const std::string names = names_text(certificate, UiLanguage::german);
    out.push_back(names.empty() ? cat({"Das Zertifikat gilt nicht f\u00fcr ", host, "."})
                                : cat({"Das Zertifikat gilt f\u00fcr ", names, ", nicht f\u00fcr ",
                                       host, "."}));
  }
  if (problems.expired) {
    out.push_back(
        certificate.not_after
            ? cat({"Das Zertifikat ist am ",
                   utc_date_text(*certificate.not_after, UiLanguage::german), " abgelaufen."})
            : std::string("Das Zertifikat ist abgelaufen."));
  }
  if (problems.not_yet_valid)
    out.push_back("Das Zertifikat ist noch nicht g\u00fcltig.");
  if (problems.revoked)
    out.push_back("Der Aussteller hat das Zertifikat widerrufen.");
  if (problems.insecure) {
    out.push_back("Das Zertifikat verwendet ein Verfahren, das nicht mehr als sicher gilt.");
  }
  if (nothing_known(problems))
    out.push_back("Die Engine hat nicht mitgeteilt, was mit dem Zertifikat nicht stimmt.");
  return out;
}

}  // namespace

std::vector<std::string> certificate_reasons(const UntrustedCertificate& certificate,
                                             std::string_view host, UiLanguage language) {
  return language == UiLanguage::german ? german_reasons(certificate, host)
                                        : english_reasons(certificate, host);
}

std::string certificate_advice(const CertificateProblems& problems, std::string_view host,
                               UiLanguage language) {
  const bool authority = problems.unknown_issuer || problems.invalid || nothing_known(problems);
  const bool server = problems.wrong_name || problems.expired || problems.not_yet_valid ||
                      problems.revoked || problems.insecure;
  const bool german = language == UiLanguage::german;
  std::string out;
  if (authority) {
    out.append(german ? "Ihre IT muss die Zertifizierungsstelle Ihrer Organisation im "
                        "Zertifikatsspeicher des Systems auf diesem Computer installieren. "
                      : "Your IT department must install your organisation's certificate "
                        "authority in the system's trust store on this computer. ");
  }
  if (server) {
    out.append(german ? cat({"Ihre IT muss dem Server ein g\u00fcltiges Zertifikat f\u00fcr ", host,
                             " geben. "})
                      : cat({"Your IT department must give the server a valid certificate for ",
                             host, ". "}));
  }
  out.append(german ? "Bis dahin \u00f6ffnet der Client die Installation nicht: Andere "
                      "k\u00f6nnten mitlesen oder ver\u00e4ndern, was \u00fcber diese "
                      "Verbindung geht."
                    : "Until then the client does not open the installation: others could read "
                      "or change what travels over this connection.");
  return out;
}

std::string utc_date_text(std::chrono::sys_seconds when, UiLanguage language) {
  const auto day = std::chrono::floor<std::chrono::days>(when);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{when - day};
  const unsigned month = static_cast<unsigned>(date.month());
  const std::string day_number = std::to_string(static_cast<unsigned>(date.day()));
  const std::string year = std::to_string(static_cast<int>(date.year()));
  const std::string clock = two_digits(static_cast<unsigned>(time.hours().count())) + ":" +
                            two_digits(static_cast<unsigned>(time.minutes().count()));
  if (language == UiLanguage::german)
    return cat({day_number, ". ", kGermanMonths[month - 1], " ", year, ", ", clock, " Uhr UTC"});
  return cat({day_number, " ", kEnglishMonths[month - 1], " ", year, ", ", clock, " UTC"});
}

}  // namespace shell
