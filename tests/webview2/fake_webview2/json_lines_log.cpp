#include "json_lines_log.hpp"

#include <mutex>

#include "com_strings.hpp"
#include "text/json.hpp"

namespace fake_webview2 {
namespace {

struct LogFile {
  std::mutex lock;
  bool opened = false;
  HANDLE file = INVALID_HANDLE_VALUE;
};

// Never destroyed: records are written until the DLL's very last moment.
LogFile& log_file() {
  static LogFile* log = new LogFile;
  return *log;
}

HANDLE open_log() {
  wchar_t path[MAX_PATH * 2] = {};
  const DWORD length = GetEnvironmentVariableW(L"QIRO_FAKE_WEBVIEW2_LOG", path, MAX_PATH * 2);
  if (length == 0 || length >= MAX_PATH * 2) {
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void append_line(const std::string& line) {
  LogFile& log = log_file();
  std::lock_guard guard(log.lock);
  if (!log.opened) {
    log.file = open_log();
    log.opened = true;
  }
  if (log.file == INVALID_HANDLE_VALUE) {
    return;
  }
  DWORD written = 0;
  WriteFile(log.file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

Record::Record(std::string_view event) : line_("{\"event\":") {
  text::append_json_string(line_, event);
}

void Record::key(std::string_view name) {
  line_ += ',';
  text::append_json_string(line_, name);
  line_ += ':';
}

Record& Record::text(std::string_view name, std::string_view utf8) {
  key(name);
  text::append_json_string(line_, utf8);
  return *this;
}

Record& Record::text(std::string_view name, const wchar_t* wide) {
  if (wide == nullptr) {
    key(name);
    line_ += "null";
    return *this;
  }
  return text(name, to_utf8(wide));
}

Record& Record::number(std::string_view name, std::int64_t value) {
  key(name);
  line_ += std::to_string(value);
  return *this;
}

Record& Record::flag(std::string_view name, bool value) {
  key(name);
  line_ += value ? "true" : "false";
  return *this;
}

Record& Record::texts(std::string_view name, const std::vector<std::string>& values) {
  key(name);
  line_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      line_ += ',';
    }
    text::append_json_string(line_, values[i]);
  }
  line_ += ']';
  return *this;
}

void Record::write() {
  append_line(line_ + "}\n");
}

HRESULT unsupported(const char* method) {
  Record("unsupported").text("method", method).write();
  return E_NOTIMPL;
}

std::string base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t left = bytes.size() - at;
    std::uint32_t group = static_cast<unsigned char>(bytes[at]) << 16;
    if (left > 1) {
      group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
    }
    if (left > 2) {
      group |= static_cast<unsigned char>(bytes[at + 2]);
    }
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    out += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return out;
}

void close_log() {
  LogFile& log = log_file();
  std::lock_guard guard(log.lock);
  if (log.file != INVALID_HANDLE_VALUE) {
    CloseHandle(log.file);
    log.file = INVALID_HANDLE_VALUE;
  }
}

}  // namespace fake_webview2
