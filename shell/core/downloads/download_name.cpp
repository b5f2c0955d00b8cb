#include "core/downloads/download_name.hpp"

#include <array>

#include "text/ascii.hpp"
#include "text/utf8.hpp"

namespace shell {
namespace {

constexpr std::string_view kFallbackName = "download";
// An extension longer than this is no extension worth keeping when a name is shortened.
constexpr std::size_t kLongestKeptExtension = 32;

bool is_replaced(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
    return true;  // C0 and C1 controls, DEL
  if (c == 0xFFFD)
    return true;  // what an ill-formed sequence became
  // Marks and embeddings that turn the text around: "report\u202Efdp.exe" shows as
  // "reportexe.pdf".
  if (c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
      (c >= 0x2066 && c <= 0x2069))
    return true;
  switch (c) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '|':
    case '?':
    case '*':
      return true;
    default:
      return false;
  }
}

bool is_trimmed(char32_t c) {
  return c == ' ' || c == '.';
}

// CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9, whatever follows their first dot.
bool is_reserved_device(std::string_view name) {
  const std::string_view stem = name.substr(0, name.find('.'));
  std::string upper;
  for (char c : stem)
    upper += text::ascii_upper(c);
  while (!upper.empty() && upper.back() == ' ')
    upper.pop_back();
  constexpr std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : plain) {
    if (upper == device)
      return true;
  }
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

// The longest prefix of `text` within `limit` bytes that ends between two code points.
std::string_view cut_utf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit)
    return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  return text.substr(0, end);
}

// Where the extension starts (its dot), or npos; a leading dot starts none.
std::size_t extension_start(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || name.size() - dot > kLongestKeptExtension)
    return std::string_view::npos;
  return dot;
}

// `stem` shortened so that stem + suffix + extension fits the limit, then joined.
std::string fit(std::string_view stem, std::string_view suffix, std::string_view extension) {
  const std::size_t room = max_download_name_bytes - suffix.size() - extension.size();
  std::string out(cut_utf8(stem, room));
  // A cut may leave a space or dot at the end, which the name must not have.
  while (!out.empty() && (out.back() == ' ' || out.back() == '.'))
    out.pop_back();
  if (out.empty() && suffix.empty())
    out = kFallbackName;
  out += suffix;
  out += extension;
  return out;
}

std::string shortened(std::string_view name) {
  if (name.size() <= max_download_name_bytes)
    return std::string(name);
  const std::size_t dot = extension_start(name);
  if (dot == std::string_view::npos)
    return fit(name, "", "");
  return fit(name.substr(0, dot), "", name.substr(dot));
}

}  // namespace

std::string safe_file_name(std::string_view suggested) {
  std::u32string chars = text::decode_utf8(suggested);
  if (const auto slash = chars.find_last_of(U"/\\"); slash != std::u32string::npos)
    chars.erase(0, slash + 1);
  for (char32_t& c : chars) {
    if (is_replaced(c))
      c = U'_';
  }
  std::size_t begin = 0;
  std::size_t end = chars.size();
  while (begin < end && is_trimmed(chars[begin]))
    ++begin;
  while (end > begin && is_trimmed(chars[end - 1]))
    --end;
  std::string name;
  for (std::size_t i = begin; i < end; ++i)
    text::append_utf8(name, chars[i]);
  if (name.empty())
    return std::string(kFallbackName);
  if (is_reserved_device(name))
    name.insert(0, "_");
  return shortened(name);
}

std::string numbered_file_name(std::string_view name, int number) {
  const std::string suffix = " (" + std::to_string(number) + ")";
  const std::size_t dot = extension_start(name);
  if (dot == std::string_view::npos)
    return fit(name, suffix, "");
  return fit(name.substr(0, dot), suffix, name.substr(dot));
}

}  // namespace shell
