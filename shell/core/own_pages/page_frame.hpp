// The frame that every page of the client's own shares with the start page
// (desktop-ui/index.html): the same font stack, the dark green on the pale green, the same
// padding. Unlike the start page these pages are made at run time and never come from the local
// content table.
#pragma once

#include <string>
#include <string_view>

#include "core/own_pages/page_actions.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {

// Nothing may load or run in these pages; only their inline styles apply. This keeps them
// inert even if a value ever reached them unescaped.
inline constexpr std::string_view kOwnPagePolicy =
    "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

// A complete document: `title` is plain text (escaped here, after "QIRO ops – "), `body` is
// markup made by the builders below or by the pages themselves, from escaped text only.
std::string own_page_document(UiLanguage language, std::string_view title, std::string_view body);

// Markup pieces; every text argument is plain text and escaped.
std::string heading_markup(std::string_view text);
std::string paragraph_markup(std::string_view text);
std::string small_print_markup(std::string_view text);
// The button of an action: a link to page_action_url(action), drawn as a button.
std::string button_markup(PageAction action, std::string_view label);

}  // namespace shell
