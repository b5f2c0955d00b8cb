#include "text/utf8.hpp"

namespace text {

Utf8Step decode_utf8_step(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) {
    return {lead, 1, true};
  }
  std::size_t needed = 0;
  // The allowed range of the second byte narrows for the leads whose longer forms would be
  // overlong (E0, F0), surrogates (ED) or beyond U+10FFFF (F4).
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0)
      lower = 0xA0;
    if (lead == 0xED)
      upper = 0x9F;
    needed = 2;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0)
      lower = 0x90;
    if (lead == 0xF4)
      upper = 0x8F;
    needed = 3;
    cp = lead & 0x07;
  } else {
    return {U'\uFFFD', 1, false};
  }
  for (std::size_t seen = 0; seen < needed; ++seen) {
    const std::size_t next = at + 1 + seen;
    if (next >= bytes.size()) {
      return {U'\uFFFD', 1 + seen, false};  // cut short by the end of input
    }
    const auto b = static_cast<unsigned char>(bytes[next]);
    if (b < lower || b > upper) {
      return {U'\uFFFD', 1 + seen, false};  // `b` starts the next sequence
    }
    lower = 0x80;
    upper = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, 1 + needed, true};
}

bool is_valid_utf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Step step = decode_utf8_step(bytes, i);
    if (!step.valid)
      return false;
    i += step.length;
  }
  return true;
}

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const Utf8Step step = decode_utf8_step(bytes, i);
    if (step.valid) {
      out.append(bytes.substr(i, step.length));
    } else {
      out.append("\xEF\xBF\xBD");
    }
    i += step.length;
  }
  return out;
}

std::u32string decode_utf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const Utf8Step step = decode_utf8_step(bytes, i);
    out.push_back(step.code_point);
    i += step.length;
  }
  return out;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::optional<std::u16string> utf8_to_utf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const Utf8Step step = decode_utf8_step(bytes, i);
    if (!step.valid)
      return std::nullopt;
    if (step.code_point >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((step.code_point - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((step.code_point - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(step.code_point));
    }
    i += step.length;
  }
  return out;
}

std::optional<std::string> utf16_to_utf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 1 == units.size())
        return std::nullopt;
      const char32_t trail = units[i + 1];
      if (trail < 0xDC00 || trail > 0xDFFF)
        return std::nullopt;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (trail - 0xDC00);
      ++i;
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return std::nullopt;
    }
    append_utf8(out, cp);
  }
  return out;
}

}  // namespace text
