#include "core/closing/script_dialog_texts.hpp"

#include "url/url.hpp"

namespace shell {
namespace {

std::string site_of(std::string_view page_url) {
  auto parsed = url::parse(page_url);
  if (!parsed || !parsed->host || parsed->host->serialized.empty())
    return {};
  return parsed->host_and_port();
}

std::string says(const std::string& site, UiLanguage language) {
  if (language == UiLanguage::german)
    return (site.empty() ? std::string("Diese Seite") : site) + " meldet Folgendes";
  return (site.empty() ? std::string("This page") : site) + " says";
}

}  // namespace

ScriptDialogTexts script_dialog_texts(ScriptDialogKind kind, std::string_view page_url,
                                      std::string_view message, UiLanguage language) {
  const bool german = language == UiLanguage::german;
  if (kind == ScriptDialogKind::leave_page) {
    if (german)
      return {"Website verlassen?",
              "Von Ihnen vorgenommene \u00c4nderungen werden m\u00f6glicherweise nicht "
              "gespeichert.",
              "Verlassen", "Abbrechen"};
    return {"Leave site?", "Changes you made may not be saved.", "Leave", "Cancel"};
  }
  ScriptDialogTexts texts{says(site_of(page_url), language), std::string(message), "OK", {}};
  if (kind != ScriptDialogKind::alert)
    texts.cancel_label = german ? "Abbrechen" : "Cancel";
  return texts;
}

}  // namespace shell
