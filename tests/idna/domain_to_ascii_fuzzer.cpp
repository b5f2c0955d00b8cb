// libFuzzer target for domain to ASCII. The first byte picks how the rest becomes code points:
// as UTF-8 (even), or as 24-bit values (odd), which also reach surrogates and values past
// U+10FFFF. Whatever converts must be non-empty lowercase ASCII that converts to itself, and the
// strict mode may only refuse, never give another answer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "idna.hpp"
#include "text/utf8.hpp"

namespace {

[[noreturn]] void fail(const char* what, const std::string& result) {
  std::fprintf(stderr, "%s: %s\n", what, result.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  std::u32string domain;
  if (data[0] % 2 == 0) {
    domain = text::decode_utf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  } else {
    for (std::size_t i = 1; i + 2 < size; i += 3) {
      domain.push_back(static_cast<char32_t>(data[i] | (data[i + 1] << 8) | (data[i + 2] << 16)));
    }
  }
  const auto relaxed = url::idna::domain_to_ascii(domain, false);
  const auto strict = url::idna::domain_to_ascii(domain, true);
  if (strict && strict != relaxed) {
    fail("the strict mode gave another result", *strict);
  }
  if (!relaxed) {
    return 0;
  }
  if (relaxed->empty()) {
    fail("an empty result", *relaxed);
  }
  for (const char c : *relaxed) {
    if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z')) {
      fail("a result that is not lowercase ASCII", *relaxed);
    }
  }
  const std::u32string again(relaxed->begin(), relaxed->end());
  if (url::idna::domain_to_ascii(again, false) != relaxed) {
    fail("the result does not convert to itself", *relaxed);
  }
  return 0;
}
