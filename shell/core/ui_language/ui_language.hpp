// The language of the client's own texts: its pages, its dialogs. The client speaks German and
// English; every other language reads English.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

enum class UiLanguage { english, german };

// The language of one BCP 47 tag by its primary subtag, compared without regard to case:
// "de", "de-AT", "DE-ch" are German, "en-GB" is English; nullopt for every other language and
// for anything that is not a tag. A POSIX-style "de_DE" is read the same way.
std::optional<UiLanguage> ui_language_of_tag(std::string_view tag);

// The first of the user's tags, most preferred first, that the client speaks; English when
// none is (or when there are none).
UiLanguage choose_ui_language(std::span<const std::string> tags);
UiLanguage choose_ui_language(std::string_view tag);

// The tag for a document's lang attribute: "en" or "de".
std::string_view language_tag(UiLanguage language);

}  // namespace shell
