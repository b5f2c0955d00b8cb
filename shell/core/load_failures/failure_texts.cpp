#include "core/load_failures/failure_texts.hpp"

#include <initializer_list>
#include <string>

#include "core/load_failures/certificate_texts.hpp"
#include "core/load_failures/retry_schedule.hpp"
#include "url/url.hpp"

namespace shell {
namespace {

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts)
    out.append(part);
  return out;
}

FailureTexts english(LoadFailureKind kind, std::string_view host, std::string_view address) {
  switch (kind) {
    case LoadFailureKind::no_network:
      return {"No network connection",
              cat({"This computer is not connected to a network, so ", address,
                   " could not be opened."}),
              "Check the network cable, the Wi-Fi or the VPN connection."};
    case LoadFailureKind::name_not_resolved:
      return {
          "Address not found",
          cat({"The name ", host, " could not be found, so ", address, " could not be opened."}),
          "This computer may not be connected to your organisation's network (VPN). If it "
          "is, ask your IT department to check the address the client is set up with."};
    case LoadFailureKind::connection_refused:
      return {"Connection refused",
              cat({"The server ", host, " refused the connection, so ", address,
                   " could not be opened."}),
              "The installation may be stopped or under maintenance. Try again later or ask your "
              "IT department."};
    case LoadFailureKind::timed_out:
      return {"The server did not answer",
              cat({"The server ", host, " did not answer in time, so ", address,
                   " could not be opened."}),
              "The server may be overloaded or the connection very slow. Try again later or ask "
              "your IT department."};
    case LoadFailureKind::certificate_untrusted:
      return {"Certificate not trusted",
              cat({"The connection to ", host,
                   " is not secure: this computer does not trust the certificate the server "
                   "presented, so ",
                   address, " was not opened."}),
              certificate_advice({}, host, UiLanguage::english)};
    case LoadFailureKind::other:
    case LoadFailureKind::cancelled:
      break;
  }
  return {"The page could not be loaded", cat({address, " could not be loaded."}),
          "Try again later. If the problem stays, tell your IT department the error code below."};
}

FailureTexts german(LoadFailureKind kind, std::string_view host, std::string_view address) {
  switch (kind) {
    case LoadFailureKind::no_network:
      return {"Keine Netzwerkverbindung",
              cat({"Dieser Computer ist mit keinem Netzwerk verbunden, deshalb konnte ", address,
                   " nicht ge\u00f6ffnet werden."}),
              "Pr\u00fcfen Sie das Netzwerkkabel, das WLAN oder die VPN-Verbindung."};
    case LoadFailureKind::name_not_resolved:
      return {"Adresse nicht gefunden",
              cat({"Der Name ", host, " wurde nicht gefunden, deshalb konnte ", address,
                   " nicht ge\u00f6ffnet werden."}),
              "Vielleicht ist dieser Computer nicht mit dem Netz Ihrer Organisation verbunden "
              "(VPN). Ist er es, bitten Sie Ihre IT, die Adresse zu pr\u00fcfen, mit der der "
              "Client eingerichtet ist."};
    case LoadFailureKind::connection_refused:
      return {"Verbindung abgelehnt",
              cat({"Der Server ", host, " hat die Verbindung abgelehnt, deshalb konnte ", address,
                   " nicht ge\u00f6ffnet werden."}),
              "Vielleicht ist die Installation angehalten oder wird gerade gewartet. Versuchen Sie "
              "es sp\u00e4ter noch einmal oder wenden Sie sich an Ihre IT."};
    case LoadFailureKind::timed_out:
      return {"Der Server antwortet nicht",
              cat({"Der Server ", host, " hat nicht rechtzeitig geantwortet, deshalb konnte ",
                   address, " nicht ge\u00f6ffnet werden."}),
              "Vielleicht ist der Server \u00fcberlastet oder die Verbindung sehr langsam. "
              "Versuchen Sie es sp\u00e4ter noch einmal oder wenden Sie sich an Ihre IT."};
    case LoadFailureKind::certificate_untrusted:
      return {"Zertifikat nicht vertrauensw\u00fcrdig",
              cat({"Die Verbindung zu ", host,
                   " ist nicht sicher: Dieser Computer vertraut dem Zertifikat des Servers "
                   "nicht, deshalb wurde ",
                   address, " nicht ge\u00f6ffnet."}),
              certificate_advice({}, host, UiLanguage::german)};
    case LoadFailureKind::other:
    case LoadFailureKind::cancelled:
      break;
  }
  return {"Die Seite konnte nicht geladen werden", cat({address, " konnte nicht geladen werden."}),
          "Versuchen Sie es sp\u00e4ter noch einmal. Bleibt der Fehler, nennen Sie Ihrer IT den "
          "Fehlercode unten."};
}

}  // namespace

std::string host_of_address(std::string_view address) {
  auto parsed = url::parse(address);
  if (!parsed || !parsed->host || parsed->host->serialized.empty())
    return std::string(address);
  return parsed->host->serialized;
}

FailureTexts failure_texts(LoadFailureKind kind, std::string_view address, UiLanguage language) {
  const std::string host = host_of_address(address);
  return language == UiLanguage::german ? german(kind, host, address)
                                        : english(kind, host, address);
}

std::string clock_text(ClockTime time) {
  std::string out;
  for (int part : {time.hour, time.minute, time.second}) {
    if (!out.empty())
      out.push_back(':');
    if (part < 10)
      out.push_back('0');
    out.append(std::to_string(part));
  }
  return out;
}

std::string retry_notice(LoadFailureKind kind, ClockTime next_try_at, UiLanguage language) {
  const RetryPlan plan = retry_plan(kind);
  const bool german = language == UiLanguage::german;
  if (!plan.by_clock) {
    return german ? "Der Client versucht es nicht von selbst noch einmal: Ein neuer Versuch "
                    "\u00e4ndert nichts daran. Klicken Sie auf \u201eErneut versuchen\u201c, "
                    "sobald Ihre IT den Fehler behoben hat."
                  : "The client does not try again by itself: another try changes nothing. "
                    "Press \u201cTry again\u201d once your IT department has fixed this.";
  }
  const std::string at = clock_text(next_try_at);
  if (german) {
    return cat(
        {"Der Client versucht es um ", at, " Uhr von selbst noch einmal",
         plan.when_network_returns ? ", und sofort, wenn das Netzwerk wieder da ist." : "."});
  }
  return cat({"The client tries again by itself at ", at,
              plan.when_network_returns ? ", and at once when the network is back." : "."});
}

std::string engine_code_line(std::string_view engine_code, UiLanguage language) {
  if (engine_code.empty())
    return {};
  return cat({language == UiLanguage::german ? "Fehlercode der Engine: " : "Engine error code: ",
              engine_code});
}

}  // namespace shell
