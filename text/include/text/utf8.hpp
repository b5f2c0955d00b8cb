// UTF-8 as the Encoding Standard reads it, and the conversions to and from UTF-16 that the
// platforms need. Every reader here stops at the end of its input and never reads past it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// One step of the Encoding Standard's UTF-8 decoder over the sequence that starts at `at`.
// An ill-formed sequence gives U+FFFD with `valid` false and `length` covering its maximal
// subpart (at least one byte): a byte that breaks a sequence is left for the next step.
struct Utf8Step {
  char32_t code_point;
  std::size_t length;
  bool valid;
};
Utf8Step decode_utf8_step(std::string_view bytes, std::size_t at);

// Whether `bytes` is well-formed UTF-8: shortest forms only, no surrogates, nothing above
// U+10FFFF, no sequence cut short. Exactly the texts that utf8_lossy gives back unchanged.
bool is_valid_utf8(std::string_view bytes);

// `bytes` with each maximal ill-formed subpart replaced by one U+FFFD (Unicode's "substitution
// of maximal subparts", as the Encoding Standard's decoder followed by its encoder gives it).
// Valid UTF-8 comes back byte for byte.
std::string utf8_lossy(std::string_view bytes);

// The code points of `bytes`, ill-formed sequences as U+FFFD. A leading byte order mark is kept
// ("UTF-8 decode without BOM").
std::u32string decode_utf8(std::string_view bytes);

// Appends the UTF-8 form of a scalar value.
void append_utf8(std::string& out, char32_t code_point);

// The UTF-16 form of well-formed UTF-8, or nothing when `bytes` is not well-formed.
std::optional<std::u16string> utf8_to_utf16(std::string_view bytes);

// The UTF-8 form of UTF-16 text, or nothing when it holds an unpaired surrogate.
std::optional<std::string> utf16_to_utf8(std::u16string_view units);

}  // namespace text
