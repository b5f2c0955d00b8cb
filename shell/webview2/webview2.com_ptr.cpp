#include "webview2/webview2.com_ptr.hpp"

#include <algorithm>

namespace shell::webview2 {

LPWSTR co_task_copy(const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (copy != nullptr)
    std::copy(text.c_str(), text.c_str() + text.size() + 1, copy);
  return copy;
}

}  // namespace shell::webview2
