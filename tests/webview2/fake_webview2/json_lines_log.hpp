// The double's record of what the client did: one JSON object per line, appended to the file
// named by QIRO_FAKE_WEBVIEW2_LOG (nothing is written without it). Each line reaches the file
// with one write as soon as it is complete, so a client that crashes leaves every line before.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fake_webview2 {

// {"event": ..., more fields in the order they are added}; written by write().
class Record {
 public:
  explicit Record(std::string_view event);

  Record& text(std::string_view key, std::string_view utf8);
  Record& text(std::string_view key, const wchar_t* wide);  // null pointer: JSON null
  Record& number(std::string_view key, std::int64_t value);
  Record& flag(std::string_view key, bool value);
  Record& texts(std::string_view key, const std::vector<std::string>& values);

  void write();

 private:
  void key(std::string_view name);

  std::string line_;
};

// Records {"event":"unsupported","method":method} and gives E_NOTIMPL, for every slot the
// double does not implement.
HRESULT unsupported(const char* method);

// Standard base64 with padding, for bodies in the log.
std::string base64(std::string_view bytes);

// Ends the log at the end of the process: the last line is written, the file closed.
void close_log();

}  // namespace fake_webview2
