#include "core/own_pages/crash_page.hpp"

#include "core/own_pages/page_frame.hpp"

namespace shell {

std::string crash_page(std::string_view address, UiLanguage language) {
  const bool german = language == UiLanguage::german;
  const std::string_view headline =
      german ? "Die Seite funktioniert nicht mehr" : "The page stopped working";
  const std::string address_text(address);
  std::string body = heading_markup(headline);
  body.append(paragraph_markup(
      german ? "Die Seite " + address_text +
                   " ist innerhalb weniger Minuten mehrmals abgest\u00fcrzt, deshalb l\u00e4dt der "
                   "Client sie nicht mehr von selbst neu."
             : "The page " + address_text +
                   " stopped working several times within a few minutes, so the client no longer "
                   "reloads it by itself."));
  body.append(paragraph_markup(
      german ? "Ihre Anmeldung und alles, was der Client gespeichert hat, bleiben erhalten."
             : "Your sign-in and everything the client has stored are kept."));
  body.append(button_markup(PageAction::reload, german ? "Seite neu laden" : "Reload the page"));
  return own_page_document(language, headline, body);
}

}  // namespace shell
