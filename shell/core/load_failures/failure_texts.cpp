#include "core/load_failures/failure_texts.hpp"

#include <initializer_list>
#include <string>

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
          "The address may be mistyped, or this computer is not connected to your "
          "organisation's network (VPN)."};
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
              "Your IT department must install your organisation's certificate authority in the "
              "system's trust store on this computer. Until then the client does not open the "
              "installation: others could read or change what travels over this connection."};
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
              "Pr\u00fcfe das Netzwerkkabel, das WLAN oder die VPN-Verbindung."};
    case LoadFailureKind::name_not_resolved:
      return {"Adresse nicht gefunden",
              cat({"Der Name ", host, " wurde nicht gefunden, deshalb konnte ", address,
                   " nicht ge\u00f6ffnet werden."}),
              "Vielleicht ist die Adresse falsch geschrieben, oder dieser Computer ist nicht mit "
              "dem Netz deiner Organisation verbunden (VPN)."};
    case LoadFailureKind::connection_refused:
      return {"Verbindung abgelehnt",
              cat({"Der Server ", host, " hat die Verbindung abgelehnt, deshalb konnte ", address,
                   " nicht ge\u00f6ffnet werden."}),
              "Vielleicht ist die Installation angehalten oder wird gerade gewartet. Versuche es "
              "sp\u00e4ter noch einmal oder wende dich an deine IT."};
    case LoadFailureKind::timed_out:
      return {"Der Server antwortet nicht",
              cat({"Der Server ", host, " hat nicht rechtzeitig geantwortet, deshalb konnte ",
                   address, " nicht ge\u00f6ffnet werden."}),
              "Vielleicht ist der Server \u00fcberlastet oder die Verbindung sehr langsam. "
              "Versuche es sp\u00e4ter noch einmal oder wende dich an deine IT."};
    case LoadFailureKind::certificate_untrusted:
      return {"Zertifikat nicht vertrauensw\u00fcrdig",
              cat({"Die Verbindung zu ", host,
                   " ist nicht sicher: Dieser Computer vertraut dem Zertifikat des Servers "
                   "nicht, deshalb wurde ",
                   address, " nicht ge\u00f6ffnet."}),
              "Deine IT muss die Zertifizierungsstelle deiner Organisation im "
              "Zertifikatsspeicher des Systems auf diesem Computer installieren. Bis dahin "
              "\u00f6ffnet der Client die Installation nicht: Andere k\u00f6nnten mitlesen oder "
              "ver\u00e4ndern, was \u00fcber diese Verbindung geht."};
    case LoadFailureKind::other:
    case LoadFailureKind::cancelled:
      break;
  }
  return {"Die Seite konnte nicht geladen werden", cat({address, " konnte nicht geladen werden."}),
          "Versuche es sp\u00e4ter noch einmal. Bleibt der Fehler, nenne deiner IT den "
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

std::string retry_notice(std::chrono::seconds pause, UiLanguage language) {
  const auto count = pause.count();
  const std::string number = std::to_string(count);
  if (language == UiLanguage::german) {
    return cat({"Der Client versucht es in ", number, count == 1 ? " Sekunde" : " Sekunden",
                " von selbst noch einmal, und sofort, wenn das Netzwerk wieder da ist."});
  }
  return cat({"The client tries again by itself in ", number, count == 1 ? " second" : " seconds",
              ", and at once when the network is back."});
}

std::string engine_code_line(std::string_view engine_code, UiLanguage language) {
  if (engine_code.empty())
    return {};
  return cat({language == UiLanguage::german ? "Fehlercode der Engine: " : "Engine error code: ",
              engine_code});
}

}  // namespace shell
