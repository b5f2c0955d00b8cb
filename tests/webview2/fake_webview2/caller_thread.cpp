#include "caller_thread.hpp"

#include <deque>
#include <mutex>

#include "json_lines_log.hpp"

namespace fake_webview2 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.fake_webview2.caller_thread";
constexpr UINT kRunTask = WM_APP + 1;

struct CallerThread {
  std::mutex lock;
  DWORD thread = 0;
  HWND window = nullptr;
  std::deque<std::function<void()>> tasks;
};

// Never destroyed: tasks may be posted until the DLL's very last moment.
CallerThread& caller() {
  static CallerThread* state = new CallerThread;
  return *state;
}

HMODULE this_module() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&this_module), &module);
  return module;
}

LRESULT CALLBACK queue_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kRunTask) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  std::function<void()> task;
  {
    std::lock_guard guard(caller().lock);
    if (caller().tasks.empty()) {
      return 0;
    }
    task = std::move(caller().tasks.front());
    caller().tasks.pop_front();
  }
  task();
  return 0;
}

}  // namespace

bool adopt_caller_thread() {
  CallerThread& state = caller();
  {
    std::lock_guard guard(state.lock);
    if (state.window != nullptr) {
      return true;
    }
  }
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = queue_procedure;
  window_class.hInstance = this_module();
  window_class.lpszClassName = kWindowClass;
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    Record("caller_thread_failed").number("error", GetLastError()).write();
    return false;
  }
  HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                this_module(), nullptr);
  if (window == nullptr) {
    Record("caller_thread_failed").number("error", GetLastError()).write();
    return false;
  }
  std::lock_guard guard(state.lock);
  state.thread = GetCurrentThreadId();
  state.window = window;
  return true;
}

void post_later(std::function<void()> task) {
  std::lock_guard guard(caller().lock);
  if (caller().window == nullptr) {
    return;
  }
  caller().tasks.push_back(std::move(task));
  PostMessageW(caller().window, kRunTask, 0, 0);
}

bool on_caller_thread() {
  std::lock_guard guard(caller().lock);
  return caller().thread == GetCurrentThreadId();
}

void leave_caller_thread() {
  HWND window = nullptr;
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard guard(caller().lock);
    window = caller().window;
    caller().window = nullptr;
    dropped.swap(caller().tasks);
  }
  if (window != nullptr) {
    DestroyWindow(window);
    UnregisterClassW(kWindowClass, this_module());
  }
}

}  // namespace fake_webview2
