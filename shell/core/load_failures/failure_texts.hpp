// What the failure page says, in plain words: what happened, to which address, and what the
// user (or their IT) can do about it. Plain text, not markup: the page escapes it.
#pragma once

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

// A time of day on the computer's clock.
struct ClockTime {
  int hour = 0;  // 0 to 23
  int minute = 0;
  int second = 0;
};

// "14:03:27", as both languages write it.
std::string clock_text(ClockTime time);

// The line that tells which tries come by themselves (retry_plan): by the clock at
// `next_try_at`, which stays true while the page is shown however long nobody looks, and at
// once when the network is back where the network can be the cause; for a kind without
// automatic tries, that the button is the way.
std::string retry_notice(LoadFailureKind kind, ClockTime next_try_at, UiLanguage language);

// The line that carries the engine's own error code; empty when the engine gave none.
std::string engine_code_line(std::string_view engine_code, UiLanguage language);

}  // namespace shell
