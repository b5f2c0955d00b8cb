#include "windows.download.hpp"

#include <winhttp.h>

#include <memory>
#include <optional>
#include <vector>

#include "download_address.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace qiro::webview2_setup {
namespace {

using shell::win32::from_wide_lossy;
using shell::win32::os_error_text;
using shell::win32::to_wide;

struct CloseInternet {
  void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, CloseInternet>;

constexpr int kTimeoutMs = 30'000;

std::unexpected<std::string> failure(std::string_view what) {
  return std::unexpected(std::string(what) + " (" + os_error_text(GetLastError()) + ")");
}

Internet open_session() {
  constexpr wchar_t kAgent[] = L"QIRO ops installer";
  // The system's proxy settings where Windows has them (8.1 and later), else WinHTTP's own.
  HINTERNET session = WinHttpOpen(kAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                  WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  if (session == nullptr) {
    session = WinHttpOpen(kAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                          WINHTTP_NO_PROXY_BYPASS, 0);
  }
  return Internet(session);
}

std::optional<DWORD> query_number(HINTERNET request, DWORD what) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (!WinHttpQueryHeaders(request, what | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                           &value, &size, WINHTTP_NO_HEADER_INDEX)) {
    return std::nullopt;
  }
  return value;
}

std::expected<void, std::string> copy_body(HINTERNET request, HANDLE file) {
  std::vector<char> buffer(64 * 1024);
  std::uint64_t total = 0;
  while (true) {
    DWORD read = 0;
    if (!WinHttpReadData(request, buffer.data(), static_cast<DWORD>(buffer.size()), &read)) {
      return failure("the download broke off");
    }
    if (read == 0) {
      break;
    }
    total += read;
    if (auto fits = judge_size(total); !fits) {
      return std::unexpected(std::move(fits.error()));
    }
    DWORD written = 0;
    if (!WriteFile(file, buffer.data(), read, &written, nullptr) || written != read) {
      return failure("the download could not be saved");
    }
  }
  if (total == 0) {
    return std::unexpected(std::string("the server sent an empty file"));
  }
  return {};
}

// One request without following redirects: the open request once its answer's headers are in.
std::expected<Internet, std::string> request(HINTERNET session, const DownloadTarget& target) {
  const auto host = to_wide(target.host);
  const auto path = to_wide(target.path_and_query);
  if (!host || !path) {
    return std::unexpected(std::string("the address is not valid text"));
  }
  // The connection handle may go once the request exists: WinHTTP keeps what the request needs.
  Internet connection(WinHttpConnect(session, host->c_str(), target.port, 0));
  if (!connection) {
    return failure("the server's address could not be used");
  }
  Internet request(WinHttpOpenRequest(connection.get(), L"GET", path->c_str(), nullptr,
                                      WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                      target.secure ? WINHTTP_FLAG_SECURE : 0));
  if (!request) {
    return failure("the request could not be prepared");
  }
  DWORD features = WINHTTP_DISABLE_REDIRECTS;
  if (!WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &features,
                        sizeof features)) {
    return failure("the request could not be prepared");
  }
  if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA,
                          0, 0, 0) ||
      !WinHttpReceiveResponse(request.get(), nullptr)) {
    return failure("the server could not be reached");
  }
  return request;
}

std::optional<std::string> location(HINTERNET request) {
  DWORD size = 0;
  WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                      WINHTTP_NO_HEADER_INDEX);
  if (size == 0) {
    return std::nullopt;
  }
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                           text.data(), &size, WINHTTP_NO_HEADER_INDEX)) {
    return std::nullopt;
  }
  text.resize(size / sizeof(wchar_t));
  return from_wide_lossy(text);
}

}  // namespace

std::expected<void, std::string> download(std::string_view address, HANDLE file) {
  Internet session = open_session();
  if (!session) {
    return failure("the connection could not be prepared");
  }
  WinHttpSetTimeouts(session.get(), kTimeoutMs, kTimeoutMs, kTimeoutMs, kTimeoutMs);
  std::string current(address);
  for (int redirects = 0; redirects <= kMaxRedirects; ++redirects) {
    const auto target = download_target(current);
    if (!target) {
      return std::unexpected("the address " + current + " is not allowed: " + target.error());
    }
    auto answer = request(session.get(), *target);
    if (!answer) {
      return std::unexpected(answer.error());
    }
    const auto use = judge_answer(query_number(answer->get(), WINHTTP_QUERY_STATUS_CODE),
                                  query_number(answer->get(), WINHTTP_QUERY_CONTENT_LENGTH));
    if (!use) {
      return std::unexpected(use.error());
    }
    if (*use == AnswerUse::follow) {
      const auto next = location(answer->get());
      if (!next) {
        return std::unexpected(std::string("the server redirected without saying where to"));
      }
      auto followed = follow_redirect(current, *next);
      if (!followed) {
        return std::unexpected(followed.error());
      }
      current = std::move(*followed);
      continue;
    }
    return copy_body(answer->get(), file);
  }
  return std::unexpected(std::string("the server redirected too often"));
}

}  // namespace qiro::webview2_setup
