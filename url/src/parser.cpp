// The basic URL parser (without a state override), working on UTF-8 bytes.
//
// Every code point that steers the state machine is ASCII, and every percent-encode set holds
// all non-ASCII code points, so the states can read bytes: a multi-byte sequence is simply a run
// of bytes that is never a delimiter and is always percent-encoded. The pointer is a byte index.
// Where a state would consume a run of ordinary code points one at a time, it consumes the whole
// run at once and leaves the pointer on the code point that ends it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "host_parser.hpp"
#include "percent_encode.hpp"
#include "scheme.hpp"
#include "text/ascii.hpp"
#include "text/utf8.hpp"
#include "url/url.hpp"

namespace url {
namespace {

using namespace detail;

enum class State {
  scheme_start,
  scheme,
  no_scheme,
  special_relative_or_authority,
  path_or_authority,
  relative,
  relative_slash,
  special_authority_slashes,
  special_authority_ignore_slashes,
  authority,  // with the host state, which only the authority state leads to
  port,
  file,
  file_slash,
  file_host,
  path_start,
  path,
  opaque_path,
  query,
  fragment,
};

constexpr int eof = -1;

// Which code points end a run that a state consumes at once.
enum : std::uint8_t {
  ends_authority_run = 1,    // authority, host, port and path segment: '/', '?', '#' (and '\\')
  ends_host_run = 2,         // the host additionally stops at ':', '[' and ']'
  ends_query_run = 4,        // '#'
  ends_opaque_path_run = 8,  // '?', '#'
  at_sign_byte = 16,         // '@', which the authority state looks out for
  scheme_code_point = 32,    // ASCII alphanumerics, '+', '-' and '.': what a scheme is made of
};

using ByteClasses = std::array<std::uint8_t, 256>;

constexpr ByteClasses make_byte_classes(bool special) {
  ByteClasses t{};
  for (unsigned char c : {'/', '?', '#'})
    t[c] |= ends_authority_run | ends_host_run;
  if (special)
    t['\\'] |= ends_authority_run | ends_host_run;
  for (unsigned char c : {':', '[', ']'})
    t[c] |= ends_host_run;
  t['#'] |= ends_query_run | ends_opaque_path_run;
  t['?'] |= ends_opaque_path_run;
  t['@'] |= at_sign_byte;
  for (int c = 0; c < 128; ++c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
        c == '-' || c == '.') {
      t[c] |= scheme_code_point;
    }
  }
  return t;
}

constexpr ByteClasses special_byte_classes = make_byte_classes(true);
constexpr ByteClasses other_byte_classes = make_byte_classes(false);

constexpr bool is_ascii_alpha(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool is_ascii_digit(int c) {
  return c >= '0' && c <= '9';
}
constexpr char ascii_lower(int c) {
  return static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
}

bool is_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_ascii_alpha(s[0]) && (s[1] == ':' || s[1] == '|');
}

bool is_normalized_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_ascii_alpha(s[0]) && s[1] == ':';
}

bool starts_with_windows_drive_letter(std::string_view s) {
  if (s.size() < 2 || !is_windows_drive_letter(s.substr(0, 2)))
    return false;
  if (s.size() == 2)
    return true;
  const char third = s[2];
  return third == '/' || third == '\\' || third == '?' || third == '#';
}

bool is_single_dot_segment(std::string_view s) {
  if ((s.size() != 1 && s.size() != 3) || (s[0] != '.' && s[0] != '%'))
    return false;
  return s == "." || text::ascii_iequal(s, "%2e");
}

bool is_double_dot_segment(std::string_view s) {
  if ((s.size() != 2 && s.size() != 4 && s.size() != 6) || (s[0] != '.' && s[0] != '%'))
    return false;
  return s == ".." || text::ascii_iequal(s, ".%2e") || text::ascii_iequal(s, "%2e.") ||
         text::ascii_iequal(s, "%2e%2e");
}

class Parser {
 public:
  // Builds the URL in `url`, which starts out empty.
  Parser(std::string_view input, const Url* base, Url& url)
      : in_(input), n_(static_cast<std::ptrdiff_t>(input.size())), base_(base), url_(url) {}

  std::optional<Failure> run();

 private:
  int at(std::ptrdiff_t i) const {
    return (i >= 0 && i < n_) ? static_cast<unsigned char>(in_[static_cast<std::size_t>(i)]) : eof;
  }
  std::string_view from(std::ptrdiff_t i) const { return in_.substr(static_cast<std::size_t>(i)); }
  std::string_view range(std::ptrdiff_t begin, std::ptrdiff_t end) const {
    return in_.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
  }
  // A code point that ends the authority, host or port (and a path segment, but for '?'/'#').
  bool ends_authority(int c) const {
    return c == eof || c == '/' || c == '?' || c == '#' || (special_ && c == '\\');
  }
  bool is_path_separator(int c) const { return c == '/' || (special_ && c == '\\'); }
  // The first index from `i` on whose byte has one of the `classes`, or the end.
  std::ptrdiff_t find(std::ptrdiff_t i, std::uint8_t classes) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in_.data());
    while (i < n_ && ((*classes_)[bytes[i]] & classes) == 0)
      ++i;
    return i;
  }
  // Like find(), appending the bytes passed over to `out`, percent-encoded with `set`. One pass
  // does both, since this is where the parser spends most of its time.
  std::ptrdiff_t take_encoded(std::ptrdiff_t i, std::uint8_t classes, const EncodeSet& set,
                              std::string& out) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in_.data());
    std::ptrdiff_t run = i;
    for (; i < n_; ++i) {
      const unsigned char b = bytes[i];
      if (((*classes_)[b] & classes) != 0)
        break;
      if (set.contains(b)) {
        out.append(in_.data() + run, static_cast<std::size_t>(i - run));
        append_percent_encoded_byte(out, b);
        run = i + 1;
      }
    }
    out.append(in_.data() + run, static_cast<std::size_t>(i - run));
    return i;
  }

  void set_scheme(std::string_view scheme) {
    url_.scheme.assign(scheme);
    scheme_ = scheme_info(url_.scheme);
    special_ = scheme_.kind != SchemeKind::not_special;
    classes_ = special_ ? &special_byte_classes : &other_byte_classes;
  }
  void shorten_path() {
    auto& path = url_.path;
    if (scheme_.kind == SchemeKind::file && path.size() == 1 &&
        is_normalized_windows_drive_letter(path[0])) {
      return;
    }
    if (!path.empty())
      path.pop_back();
  }
  void copy_base_authority() {
    url_.username = base_->username;
    url_.password = base_->password;
    url_.host = base_->host;
    url_.port = base_->port;
  }

  std::string_view in_;
  std::ptrdiff_t n_;
  const Url* base_;
  Url& url_;
  SchemeInfo scheme_;
  bool special_ = false;
  const ByteClasses* classes_ = &other_byte_classes;
};

std::optional<Failure> Parser::run() {
  State state = State::scheme_start;
  std::string buffer;
  std::ptrdiff_t p = 0;
  for (;;) {
    const int c = at(p);
    switch (state) {
      case State::scheme_start:
        if (is_ascii_alpha(c)) {
          state = State::scheme;
        } else {
          state = State::no_scheme;
          --p;
        }
        break;

      case State::scheme: {
        // The scheme state consumes its code points at once; the scheme start state has
        // already taken the first one.
        const auto* bytes = reinterpret_cast<const unsigned char*>(in_.data());
        std::ptrdiff_t end = p;
        while (end < n_ && (other_byte_classes[bytes[end]] & scheme_code_point) != 0)
          ++end;
        if (at(end) != ':') {
          state = State::no_scheme;
          p = -1;  // start over from the first code point
          break;
        }
        url_.scheme.resize(static_cast<std::size_t>(end));
        for (std::ptrdiff_t i = 0; i < end; ++i)
          url_.scheme[static_cast<std::size_t>(i)] = ascii_lower(bytes[i]);
        scheme_ = scheme_info(url_.scheme);
        special_ = scheme_.kind != SchemeKind::not_special;
        classes_ = special_ ? &special_byte_classes : &other_byte_classes;
        p = end;
        if (scheme_.kind == SchemeKind::file) {
          state = State::file;
        } else if (special_ && base_ != nullptr && base_->scheme == url_.scheme) {
          state = State::special_relative_or_authority;
        } else if (special_) {
          state = State::special_authority_slashes;
        } else if (at(p + 1) == '/') {
          state = State::path_or_authority;
          ++p;
        } else {
          url_.opaque_path.emplace();
          state = State::opaque_path;
        }
        break;
      }

      case State::no_scheme:
        if (base_ == nullptr)
          return Failure::relative_without_base;
        if (base_->has_opaque_path()) {
          if (c != '#')
            return Failure::relative_with_opaque_base;
          set_scheme(base_->scheme);
          url_.opaque_path = base_->opaque_path;
          url_.query = base_->query;
          url_.fragment.emplace();
          state = State::fragment;
        } else if (base_->scheme != "file") {
          state = State::relative;
          --p;
        } else {
          state = State::file;
          --p;
        }
        break;

      case State::special_relative_or_authority:
        if (c == '/' && at(p + 1) == '/') {
          state = State::special_authority_ignore_slashes;
          ++p;
        } else {
          state = State::relative;
          --p;
        }
        break;

      case State::path_or_authority:
        if (c == '/') {
          state = State::authority;
        } else {
          state = State::path;
          --p;
        }
        break;

      case State::relative:
        set_scheme(base_->scheme);
        if (c == '/' || (special_ && c == '\\')) {
          state = State::relative_slash;
        } else {
          copy_base_authority();
          url_.path = base_->path;
          url_.query = base_->query;
          if (c == '?') {
            url_.query.emplace();
            state = State::query;
          } else if (c == '#') {
            url_.fragment.emplace();
            state = State::fragment;
          } else if (c != eof) {
            url_.query.reset();
            shorten_path();
            state = State::path;
            --p;
          }
        }
        break;

      case State::relative_slash:
        if (special_ && (c == '/' || c == '\\')) {
          state = State::special_authority_ignore_slashes;
        } else if (c == '/') {
          state = State::authority;
        } else {
          copy_base_authority();
          state = State::path;
          --p;
        }
        break;

      case State::special_authority_slashes:
        if (c == '/' && at(p + 1) == '/') {
          ++p;
        } else {
          --p;
        }
        state = State::special_authority_ignore_slashes;
        break;

      case State::special_authority_ignore_slashes:
        if (c != '/' && c != '\\') {
          state = State::authority;
          --p;
        }
        break;

      case State::authority: {
        // The authority state and the host state in one pass. Credentials run up to the last
        // '@' of the authority; the first ':' in them divides username from password, and each
        // '@' before the last one becomes "%40". The host starts after that '@' and ends at its
        // first ':' outside brackets (an IPv6 address is full of them), or with the authority.
        std::ptrdiff_t end = p;
        std::ptrdiff_t host_start = p;
        std::ptrdiff_t host_end = -1;
        bool inside_brackets = false;
        for (;;) {
          end = find(end, ends_authority_run | ends_host_run | at_sign_byte);
          const int d = at(end);
          if (d == '@') {
            host_start = end + 1;
            host_end = -1;
            inside_brackets = false;
          } else if (d == '[') {
            inside_brackets = true;
          } else if (d == ']') {
            inside_brackets = false;
          } else if (d == ':') {
            if (!inside_brackets && host_end < 0)
              host_end = end;
          } else {
            break;  // the end of the authority
          }
          ++end;
        }
        if (host_start != p) {
          const std::string_view credentials = range(p, host_start - 1);
          const std::size_t colon = credentials.find(':');
          append_percent_encoded(url_.username, credentials.substr(0, colon), userinfo_set);
          if (colon != std::string_view::npos) {
            append_percent_encoded(url_.password, credentials.substr(colon + 1), userinfo_set);
          }
          if (host_start == end)
            return Failure::empty_host;
        }
        // The host state from here.
        const bool port_follows = host_end >= 0;
        if (!port_follows)
          host_end = end;
        const std::string_view text = range(host_start, host_end);
        if (text.empty() && (port_follows || special_))
          return Failure::empty_host;
        if (const auto failure = parse_host(text, !special_, url_.host.emplace()))
          return failure;
        if (port_follows) {
          state = State::port;
          p = host_end;
        } else {
          state = State::path_start;
          p = host_end - 1;
        }
        break;
      }

      case State::port: {
        std::ptrdiff_t end = p;
        std::uint32_t value = 0;
        while (is_ascii_digit(at(end))) {
          value = value * 10 + static_cast<std::uint32_t>(at(end) - '0');
          if (value > 0xFFFF)
            return Failure::invalid_port;
          ++end;
        }
        if (!ends_authority(at(end)))
          return Failure::invalid_port;
        if (end != p) {
          if (static_cast<int>(value) == scheme_.default_port) {
            url_.port.reset();
          } else {
            url_.port = static_cast<std::uint16_t>(value);
          }
        }
        state = State::path_start;
        p = end - 1;
        break;
      }

      case State::file:
        set_scheme("file");
        url_.host = Host{};
        if (c == '/' || c == '\\') {
          state = State::file_slash;
        } else if (base_ != nullptr && base_->scheme == "file") {
          url_.host = base_->host;
          url_.path = base_->path;
          url_.query = base_->query;
          if (c == '?') {
            url_.query.emplace();
            state = State::query;
          } else if (c == '#') {
            url_.fragment.emplace();
            state = State::fragment;
          } else if (c != eof) {
            url_.query.reset();
            if (!starts_with_windows_drive_letter(from(p))) {
              shorten_path();
            } else {
              url_.path.clear();
            }
            state = State::path;
            --p;
          }
        } else {
          state = State::path;
          --p;
        }
        break;

      case State::file_slash:
        if (c == '/' || c == '\\') {
          state = State::file_host;
        } else {
          if (base_ != nullptr && base_->scheme == "file") {
            url_.host = base_->host;
            if (!starts_with_windows_drive_letter(from(p)) && !base_->path.empty() &&
                is_normalized_windows_drive_letter(base_->path[0])) {
              url_.path.push_back(base_->path[0]);
            }
          }
          state = State::path;
          --p;
        }
        break;

      case State::file_host: {
        const std::ptrdiff_t end = find(p, ends_authority_run);  // file is special
        const std::string_view text = range(p, end);
        p = end - 1;
        if (is_windows_drive_letter(text)) {
          // Not a host: the drive letter starts the path, so it stays in the buffer.
          buffer.assign(text);
          state = State::path;
        } else if (text.empty()) {
          url_.host = Host{};
          state = State::path_start;
        } else {
          Host& host = url_.host.emplace();
          if (const auto failure = parse_host(text, false, host))
            return failure;
          if (host.kind == HostKind::domain && host.serialized == "localhost")
            host = Host{};
          state = State::path_start;
        }
        break;
      }

      case State::path_start:
        if (special_) {
          state = State::path;
          if (c != '/' && c != '\\')
            --p;
        } else if (c == '?') {
          url_.query.emplace();
          state = State::query;
        } else if (c == '#') {
          url_.fragment.emplace();
          state = State::fragment;
        } else if (c != eof) {
          state = State::path;
          if (c != '/')
            --p;
        }
        break;

      case State::path: {
        // Segment after segment without leaving the state. Each segment is built in place at
        // the end of the path. The buffer is empty here but after the file host state, which
        // leaves a drive letter in it.
        if (url_.path.capacity() == 0)
          url_.path.reserve(4);  // most paths are short: one allocation instead of three
        int d = eof;
        for (;;) {
          std::string& segment = url_.path.emplace_back(std::move(buffer));
          buffer.clear();
          p = take_encoded(p, ends_authority_run, path_set, segment);
          d = at(p);
          const bool separator = is_path_separator(d);
          if (is_double_dot_segment(segment)) {
            url_.path.pop_back();
            shorten_path();
            if (!separator)
              url_.path.emplace_back();
          } else if (is_single_dot_segment(segment)) {
            url_.path.pop_back();
            if (!separator)
              url_.path.emplace_back();
          } else if (scheme_.kind == SchemeKind::file && url_.path.size() == 1 &&
                     is_windows_drive_letter(segment)) {
            segment[1] = ':';  // the first segment of a file path
          }
          if (!separator)
            break;
          ++p;  // the next segment starts after the separator
        }
        if (d == '?') {
          url_.query.emplace();
          state = State::query;
        } else if (d == '#') {
          url_.fragment.emplace();
          state = State::fragment;
        }
        break;
      }

      case State::opaque_path: {
        p = take_encoded(p, ends_opaque_path_run, c0_control_set, *url_.opaque_path);
        if (at(p) == '?') {
          url_.query.emplace();
          state = State::query;
        } else if (at(p) == '#') {
          url_.fragment.emplace();
          state = State::fragment;
        }
        break;
      }

      case State::query: {
        p = take_encoded(p, ends_query_run, special_ ? special_query_set : query_set, *url_.query);
        if (at(p) == '#') {
          url_.fragment.emplace();
          state = State::fragment;
        }
        break;
      }

      case State::fragment:
        append_percent_encoded(*url_.fragment, from(p), fragment_set);
        p = n_;
        break;
    }
    if (p >= n_)
      break;
    ++p;
  }
  return std::nullopt;
}

constexpr bool is_c0_control_or_space(char c) {
  return static_cast<unsigned char>(c) <= 0x20;
}
constexpr bool is_tab_or_newline(char c) {
  return c == '\t' || c == '\n' || c == '\r';
}

struct InputScan {
  bool non_ascii = false;
  bool tab_or_newline = false;
};

// One pass over the input for the two rare cases that need more work: bytes above 0x7F (which
// may be invalid UTF-8) and tabs or newlines (which are removed). Eight bytes at a time; a word
// with no byte below 0x20 or above 0x7F is skipped whole.
InputScan scan_input(std::string_view text) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  InputScan scan;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & highs) != 0)
      scan.non_ascii = true;
    if ((((word - ones * 0x20) & ~word) & highs) != 0) {
      for (std::size_t j = i; j < i + 8; ++j) {
        if (is_tab_or_newline(text[j]))
          scan.tab_or_newline = true;
      }
    }
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80)
      scan.non_ascii = true;
    if (is_tab_or_newline(text[i]))
      scan.tab_or_newline = true;
  }
  return scan;
}

}  // namespace

std::expected<Url, Failure> parse(std::string_view input, const Url* base) {
  // The parser builds the URL in place, and this one object is what every path returns.
  std::expected<Url, Failure> result{std::in_place};
  // Checked before anything reads the input, so an oversized input costs nothing.
  if (static_cast<std::uint64_t>(input.size()) >= (std::uint64_t{1} << 32)) {
    result = std::unexpected(Failure::too_long);
    return result;
  }
  const InputScan scan = scan_input(input);
  std::string decoded;
  std::string_view text = input;
  if (scan.non_ascii && !text::is_valid_utf8(text)) {
    decoded = text::utf8_lossy(text);
    text = decoded;
  }
  while (!text.empty() && is_c0_control_or_space(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && is_c0_control_or_space(text.back()))
    text.remove_suffix(1);
  std::string without_tabs;
  if (scan.tab_or_newline) {
    without_tabs.reserve(text.size());
    for (char c : text) {
      if (!is_tab_or_newline(c))
        without_tabs.push_back(c);
    }
    text = without_tabs;
  }
  if (const auto failure = Parser(text, base, *result).run())
    result = std::unexpected(*failure);
  return result;
}

}  // namespace url
