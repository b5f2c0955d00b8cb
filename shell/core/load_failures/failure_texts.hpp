// What the failure page says, in plain words: what happened, to which address, and what the
// user (or their IT) can do about it. Plain text, not markup: the page escapes it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/load_failures/load_failure.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {

struct FailureTexts {
  std::string headline;     // what happened, in a few words
  std::string explanation;  // what happened, naming the host and the address
  std::string advice;       // what can be done about it
};

// The host an address names, as the failure texts show it (IDNA hosts in their ASCII form,
// which does not hide look-alike letters); the address itself when it names no host.
std::string host_of_address(std::string_view address);

// The texts for a failure of `kind` while loading `address`. A cancelled load has no page; it
// gets the texts of `other`.
FailureTexts failure_texts(LoadFailureKind kind, std::string_view address, UiLanguage language);

// The line that tells when the next automatic try comes.
std::string retry_notice(std::chrono::seconds pause, UiLanguage language);

// The line that carries the engine's own error code; empty when the engine gave none.
std::string engine_code_line(std::string_view engine_code, UiLanguage language);

}  // namespace shell
