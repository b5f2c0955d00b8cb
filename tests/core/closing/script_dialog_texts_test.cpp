// The dialogs of a page's alert, confirm, prompt and beforeunload, in English and German (which
// addresses the user with "Sie"), name the page's site as the engine's own dialogs do.
#include "core/closing/script_dialog_texts.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Kind = ScriptDialogKind;

TEST(ScriptDialogTexts, EachKindInEnglishAndGerman) {
  const struct {
    Kind kind;
    UiLanguage language;
    ScriptDialogTexts texts;
  } cases[] = {
      {Kind::alert, UiLanguage::english, {"ops.example.org says", "Saved.", "OK", ""}},
      {Kind::confirm, UiLanguage::english, {"ops.example.org says", "Saved.", "OK", "Cancel"}},
      {Kind::prompt, UiLanguage::english, {"ops.example.org says", "Saved.", "OK", "Cancel"}},
      {Kind::leave_page,
       UiLanguage::english,
       {"Leave site?", "Changes you made may not be saved.", "Leave", "Cancel"}},
      {Kind::alert, UiLanguage::german, {"ops.example.org meldet Folgendes", "Saved.", "OK", ""}},
      {Kind::confirm,
       UiLanguage::german,
       {"ops.example.org meldet Folgendes", "Saved.", "OK", "Abbrechen"}},
      {Kind::prompt,
       UiLanguage::german,
       {"ops.example.org meldet Folgendes", "Saved.", "OK", "Abbrechen"}},
      {Kind::leave_page,
       UiLanguage::german,
       {"Website verlassen?",
        "Von Ihnen vorgenommene \u00c4nderungen werden m\u00f6glicherweise nicht gespeichert.",
        "Verlassen", "Abbrechen"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(script_dialog_texts(c.kind, "https://ops.example.org/app", "Saved.", c.language),
              c.texts)
        << static_cast<int>(c.kind);
  }
}

TEST(ScriptDialogTexts, TheSiteIsTheHostWithAPortOfItsOwnOrThisPage) {
  const struct {
    std::string_view url;
    std::string_view english;
    std::string_view german;
  } cases[] = {
      {"https://ops.example.org:443/x", "ops.example.org says", "ops.example.org meldet Folgendes"},
      {"http://127.0.0.1:8080/", "127.0.0.1:8080 says", "127.0.0.1:8080 meldet Folgendes"},
      {"about:blank", "This page says", "Diese Seite meldet Folgendes"},
      {"data:text/html,hi", "This page says", "Diese Seite meldet Folgendes"},
      {"", "This page says", "Diese Seite meldet Folgendes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(script_dialog_texts(Kind::alert, c.url, "", UiLanguage::english).title, c.english);
    EXPECT_EQ(script_dialog_texts(Kind::alert, c.url, "", UiLanguage::german).title, c.german);
  }
}

TEST(ScriptDialogTexts, ThePagesOwnTextOfALeaveQuestionIsNotShown) {
  EXPECT_EQ(script_dialog_texts(Kind::leave_page, "https://ops.example.org/", "Stay, please!",
                                UiLanguage::english)
                .message,
            "Changes you made may not be saved.");
}

}  // namespace
}  // namespace shell
