#include "core/local_origin/content_sniff.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace shell {

namespace {

using namespace std::string_view_literals;

struct Signature {
  std::string_view pattern;
  std::string_view type;
  std::string_view mask = {};    // one byte per pattern byte, empty when every bit counts
  bool ignore_case = false;      // ASCII letters match in either case
  bool skip_whitespace = false;  // leading HTML whitespace is passed over first
  bool tag_terminated = false;   // a space or ">" must follow the pattern
};

constexpr std::string_view html = "text/html";

// Markup first: the standard's order, so that a page is never taken for something else.
constexpr std::array markup = {
    Signature{"<!DOCTYPE HTML", html, {}, true, true, true},
    Signature{"<HTML", html, {}, true, true, true},
    Signature{"<HEAD", html, {}, true, true, true},
    Signature{"<SCRIPT", html, {}, true, true, true},
    Signature{"<IFRAME", html, {}, true, true, true},
    Signature{"<H1", html, {}, true, true, true},
    Signature{"<DIV", html, {}, true, true, true},
    Signature{"<FONT", html, {}, true, true, true},
    Signature{"<TABLE", html, {}, true, true, true},
    Signature{"<A", html, {}, true, true, true},
    Signature{"<STYLE", html, {}, true, true, true},
    Signature{"<TITLE", html, {}, true, true, true},
    Signature{"<B", html, {}, true, true, true},
    Signature{"<BODY", html, {}, true, true, true},
    Signature{"<BR", html, {}, true, true, true},
    Signature{"<P", html, {}, true, true, true},
    Signature{"<!--", html, {}, false, true, true},
    Signature{"<?xml", "text/xml", {}, false, true, false},
    Signature{"%PDF-", "application/pdf"},
    Signature{"%!PS-Adobe-", "application/postscript"},
    Signature{"\xFE\xFF\x00\x00"sv, "text/plain", "\xFF\xFF\x00\x00"sv},
    Signature{"\xFF\xFE\x00\x00"sv, "text/plain", "\xFF\xFF\x00\x00"sv},
    Signature{"\xEF\xBB\xBF\x00"sv, "text/plain", "\xFF\xFF\xFF\x00"sv},
};

constexpr std::string_view riff_mask = "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv;

constexpr std::array images = {
    Signature{"\x00\x00\x01\x00"sv, "image/x-icon"},
    Signature{"\x00\x00\x02\x00"sv, "image/x-icon"},
    Signature{"BM", "image/bmp"},
    Signature{"GIF87a", "image/gif"},
    Signature{"GIF89a", "image/gif"},
    Signature{"RIFF\x00\x00\x00\x00WEBPVP"sv, "image/webp",
              "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF"sv},
    Signature{"\x89PNG\r\n\x1A\n"sv, "image/png"},
    Signature{"\xFF\xD8\xFF"sv, "image/jpeg"},
};

constexpr std::array media = {
    Signature{"FORM\x00\x00\x00\x00"
              "AIFF"sv,
              "audio/aiff", riff_mask},
    Signature{"ID3", "audio/mpeg"},
    Signature{"OggS\x00"sv, "application/ogg"},
    Signature{"MThd\x00\x00\x00\x06"sv, "audio/midi"},
    Signature{"RIFF\x00\x00\x00\x00"
              "AVI "sv,
              "video/avi", riff_mask},
    Signature{"RIFF\x00\x00\x00\x00WAVE"sv, "audio/wave", riff_mask},
};

constexpr std::string_view eot_pattern =
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00LP"sv;
constexpr std::string_view eot_mask =
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xFF"sv;

constexpr std::array fonts = {
    Signature{eot_pattern, "application/vnd.ms-fontobject", eot_mask},
    Signature{"\x00\x01\x00\x00"sv, "font/ttf"},
    Signature{"OTTO", "font/otf"},
    Signature{"ttcf", "font/collection"},
    Signature{"wOFF", "font/woff"},
    Signature{"wOF2", "font/woff2"},
};

constexpr std::array archives = {
    Signature{"\x1F\x8B\x08"sv, "application/x-gzip"},
    Signature{"PK\x03\x04"sv, "application/zip"},
    Signature{"Rar \x1A\x07\x00"sv, "application/x-rar-compressed"},
    Signature{"7z\xBC\xAF\x27\x1C"sv, "application/x-7z-compressed"},
    Signature{"BZh", "application/x-bzip2"},
    Signature{"\xFD"
              "7zXZ\x00"sv,
              "application/x-xz"},
    Signature{"\x28\xB5\x2F\xFD"sv, "application/zstd"},
};

constexpr std::array others = {
    Signature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv, "application/x-ole-storage"},
    Signature{"{\\rtf", "application/rtf"},
    Signature{"MZ", "application/vnd.microsoft.portable-executable"},
    Signature{"\x7F"
              "ELF"sv,
              "application/x-executable"},
    Signature{"\xFE\xED\xFA\xCE"sv, "application/x-mach-binary"},
    Signature{"\xFE\xED\xFA\xCF"sv, "application/x-mach-binary"},
    Signature{"\xCE\xFA\xED\xFE"sv, "application/x-mach-binary"},
    Signature{"\xCF\xFA\xED\xFE"sv, "application/x-mach-binary"},
    Signature{"\x00"
              "asm"sv,
              "application/wasm"},
    Signature{"#!", "text/x-shellscript"},
};

bool is_whitespace(unsigned char c) {
  return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
}

unsigned char fold(unsigned char c) {
  return c >= 'a' && c <= 'z' ? c - 0x20 : c;
}

unsigned char at(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]);
}

bool matches(const Signature& sig, std::string_view body) {
  std::size_t start = 0;
  if (sig.skip_whitespace) {
    while (start < body.size() && is_whitespace(at(body, start))) {
      ++start;
    }
  }
  const std::size_t needed = sig.pattern.size() + (sig.tag_terminated ? 1 : 0);
  if (body.size() - start < needed) {
    return false;
  }
  for (std::size_t i = 0; i < sig.pattern.size(); ++i) {
    unsigned char byte = at(body, start + i);
    if (!sig.mask.empty()) {
      byte &= at(sig.mask, i);
    }
    if (sig.ignore_case) {
      byte = fold(byte);
    }
    if (byte != at(sig.pattern, i)) {
      return false;
    }
  }
  if (sig.tag_terminated) {
    const unsigned char next = at(body, start + sig.pattern.size());
    return next == 0x20 || next == 0x3E;
  }
  return true;
}

template <std::size_t N>
std::optional<std::string_view> first_match(const std::array<Signature, N>& table,
                                            std::string_view body) {
  for (const Signature& sig : table) {
    if (matches(sig, body)) {
      return sig.type;
    }
  }
  return std::nullopt;
}

std::uint32_t big_endian32(std::string_view s, std::size_t i) {
  return (std::uint32_t{at(s, i)} << 24) | (std::uint32_t{at(s, i + 1)} << 16) |
         (std::uint32_t{at(s, i + 2)} << 8) | std::uint32_t{at(s, i + 3)};
}

std::uint32_t little_endian(std::string_view s, std::size_t i, std::size_t bytes) {
  std::uint32_t value = 0;
  for (std::size_t k = bytes; k > 0; --k) {
    value = (value << 8) | at(s, i + k - 1);
  }
  return value;
}

// An ISO base media file whose "ftyp" box names an "mp4" brand.
bool is_mp4(std::string_view body) {
  if (body.size() < 12) {
    return false;
  }
  const std::uint32_t box_size = big_endian32(body, 0);
  if (body.size() < box_size || box_size % 4 != 0) {
    return false;
  }
  if (body.substr(4, 4) != "ftyp") {
    return false;
  }
  if (body.substr(8, 3) == "mp4") {
    return true;
  }
  // Compatible brands follow the major brand and the minor version.
  for (std::size_t read = 16; read + 3 <= box_size; read += 4) {
    if (body.substr(read, 3) == "mp4") {
      return true;
    }
  }
  return false;
}

// Length of an EBML variable-size integer from its first byte's leading zero bits.
std::size_t vint_length(std::string_view body, std::size_t pos) {
  unsigned char mask = 0x80;
  std::size_t length = 1;
  while (length < 8 && length < body.size() - pos) {
    if ((at(body, pos) & mask) != 0) {
      break;
    }
    mask >>= 1;
    ++length;
  }
  return length;
}

// An EBML document whose DocType element (0x4282) says "webm", within the first 38 bytes.
bool is_webm(std::string_view body) {
  if (body.size() < 4 || body.substr(0, 4) != "\x1A\x45\xDF\xA3"sv) {
    return false;
  }
  for (std::size_t iter = 4; iter < body.size() && iter < 38; ++iter) {
    if (iter + 1 < body.size() && at(body, iter) == 0x42 && at(body, iter + 1) == 0x82) {
      std::size_t pos = iter + 2;
      if (pos >= body.size()) {
        return false;
      }
      pos += vint_length(body, pos);
      if (pos + 4 > body.size()) {
        return false;
      }
      while (pos < body.size() && at(body, pos) == 0x00) {
        ++pos;
      }
      return body.substr(pos, 4) == "webm";
    }
  }
  return false;
}

// Office and e-book formats are ZIP archives told apart by their members. An archive that
// leads with a stored "mimetype" member (OpenDocument, EPUB) names its own type; Office Open
// XML documents are known by the folder of their main part.
std::optional<std::string_view> sniff_zip_document(std::string_view body) {
  constexpr std::size_t header_size = 30;
  constexpr std::size_t max_members = 16;
  std::size_t pos = 0;
  for (std::size_t member = 0; member < max_members; ++member) {
    if (body.size() - pos < header_size || body.substr(pos, 4) != "PK\x03\x04"sv) {
      return std::nullopt;
    }
    const std::uint32_t flags = little_endian(body, pos + 6, 2);
    const std::uint32_t method = little_endian(body, pos + 8, 2);
    const std::size_t compressed = little_endian(body, pos + 18, 4);
    const std::size_t name_length = little_endian(body, pos + 26, 2);
    const std::size_t extra_length = little_endian(body, pos + 28, 2);
    const std::size_t data = pos + header_size + name_length + extra_length;
    if (data > body.size()) {
      return std::nullopt;
    }
    const std::string_view name = body.substr(pos + header_size, name_length);
    if (member == 0 && name == "mimetype" && method == 0 && compressed <= 128 &&
        compressed <= body.size() - data) {
      const std::string_view type = body.substr(data, compressed);
      if (type == "application/epub+zip") {
        return "application/epub+zip";
      }
      if (type.starts_with("application/vnd.oasis.opendocument.") &&
          type.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789./+-") ==
              std::string_view::npos) {
        return type;
      }
    }
    if (name.starts_with("word/")) {
      return "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    }
    if (name.starts_with("xl/")) {
      return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    }
    if (name.starts_with("ppt/")) {
      return "application/vnd.openxmlformats-officedocument.presentationml.presentation";
    }
    // With a data descriptor the sizes come after the data, so the next member cannot be found.
    if ((flags & 0x0008) != 0 || compressed > body.size() - data) {
      return std::nullopt;
    }
    pos = data + compressed;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> sniff_content_type(std::string_view body) {
  if (auto type = first_match(markup, body)) {
    return type;
  }
  if (auto type = first_match(images, body)) {
    return type;
  }
  if (auto type = first_match(media, body)) {
    return type;
  }
  if (is_mp4(body)) {
    return "video/mp4";
  }
  if (is_webm(body)) {
    return "video/webm";
  }
  if (auto type = first_match(fonts, body)) {
    return type;
  }
  if (auto type = sniff_zip_document(body)) {
    return type;
  }
  if (auto type = first_match(archives, body)) {
    return type;
  }
  return first_match(others, body);
}

}  // namespace shell
