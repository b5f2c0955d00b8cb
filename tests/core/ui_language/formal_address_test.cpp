// Every German text of the client addresses the user as "Sie", as staff software and the
// engine's own dialogs do: no word of the familiar "du" in any of them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "core/downloads/download_notice.hpp"
#include "core/downloads/from_webview2.hpp"
#include "core/load_failures/certificate_texts.hpp"
#include "core/load_failures/failure_texts.hpp"
#include "core/own_pages/crash_page.hpp"
#include "core/own_pages/failure_page.hpp"
#include "core/site_permissions/permission_prompt.hpp"

namespace shell {
namespace {

using Kind = LoadFailureKind;

// The familiar pronouns in every case (lower-cased: "Ihr", formal, reads "ihr" here and is not
// among them).
const std::set<std::string> kFamiliarPronouns = {"du",     "dich",   "dir",    "dein",  "deine",
                                                 "deiner", "deinen", "deinem", "deines"};
// Familiar imperatives the texts would use; the formal ones are the infinitive and "Sie".
const std::set<std::string> kFamiliarImperatives = {"pr\u00fcfe", "versuche", "wende",      "nenne",
                                                    "klicke",     "warte",    "w\u00e4hle", "frag"};

// The words of a text, lower-cased (ASCII letters; the umlauts are compared as written).
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    const bool letter =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (static_cast<unsigned char>(c) >= 0x80);
    if (letter) {
      word.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty())
    words.push_back(word);
  return words;
}

std::vector<std::string> every_german_text() {
  constexpr UiLanguage de = UiLanguage::german;
  std::vector<std::string> texts;
  const Kind kinds[] = {Kind::no_network, Kind::name_not_resolved,     Kind::connection_refused,
                        Kind::timed_out,  Kind::certificate_untrusted, Kind::other};
  for (Kind kind : kinds) {
    const FailureTexts failure = failure_texts(kind, "https://ops.example.org/", de);
    texts.insert(texts.end(), {failure.headline, failure.explanation, failure.advice,
                               retry_notice(kind, ClockTime{9, 0, 0}, de)});
    texts.push_back(failure_page({kind, "https://ops.example.org/", "code"}, {9, 0, 0}, de));
  }
  UntrustedCertificate certificate{"CN=CA",
                                   {},
                                   {true, true, true, true, true, true, true},
                                   "CN=other",
                                   {"other.example"},
                                   std::chrono::sys_seconds{std::chrono::seconds{0}}};
  for (const std::string& reason : certificate_reasons(certificate, "ops.example.org", de))
    texts.push_back(reason);
  texts.push_back(certificate_advice(certificate.problems, "ops.example.org", de));
  texts.push_back(crash_page("https://ops.example.org/", de));
  for (PermissionKind kind : {PermissionKind::notifications, PermissionKind::camera,
                              PermissionKind::microphone, PermissionKind::camera_and_microphone,
                              PermissionKind::geolocation, PermissionKind::clipboard_read}) {
    const auto prompt = permission_prompt(kind, "https://ops.example.org", de);
    if (prompt)
      texts.insert(texts.end(),
                   {prompt->title, prompt->message, prompt->allow_label, prompt->deny_label});
  }
  for (DownloadOutcome outcome : {DownloadOutcome::saved, DownloadOutcome::failed}) {
    if (auto notice = notice_for({outcome, "a.csv", "/d", "x", "/d/a.part", true}, de))
      texts.insert(texts.end(), {notice->title, notice->text});
  }
  const SaveDialogTexts dialog = save_dialog_texts(de);
  texts.insert(texts.end(), {dialog.title, dialog.save, dialog.cancel});
  for (int reason = 0; reason < 30; ++reason)
    texts.emplace_back(webview2_interruption_text(reason, de));
  return texts;
}

TEST(FormalAddress, NoGermanTextUsesTheFamiliarForm) {
  for (const std::string& text : every_german_text()) {
    const std::vector<std::string> words = words_of(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
      EXPECT_FALSE(kFamiliarPronouns.contains(words[i])) << "\"" << words[i] << "\" in: " << text;
      // "Bitte pr\u00fcfen Sie", "Versuchen Sie": a familiar form is one not followed by "Sie".
      const bool sie_follows = i + 1 < words.size() && words[i + 1] == "sie";
      EXPECT_FALSE(kFamiliarImperatives.contains(words[i]) && !sie_follows)
          << "\"" << words[i] << "\" in: " << text;
    }
  }
}

TEST(FormalAddress, TheAdviceSpeaksToTheUserAsSie) {
  for (Kind kind : {Kind::no_network, Kind::connection_refused, Kind::timed_out, Kind::other}) {
    const std::string advice =
        failure_texts(kind, "https://ops.example.org/", UiLanguage::german).advice;
    EXPECT_NE(advice.find(" Sie "), std::string::npos) << advice;
  }
}

}  // namespace
}  // namespace shell
