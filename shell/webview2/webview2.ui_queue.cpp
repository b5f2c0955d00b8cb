#include "webview2/webview2.ui_queue.hpp"

#include "win32/windows.error_text.hpp"
#include "win32/windows.message_window.hpp"

namespace shell::webview2 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.webview2.ui_queue";
constexpr UINT kRunNext = WM_APP + 1;

}  // namespace

std::expected<std::unique_ptr<UiQueue>, Error> UiQueue::create() {
  std::unique_ptr<UiQueue> queue(new UiQueue);
  queue->window_ = win32::create_message_window(kWindowClass, window_procedure, queue.get());
  if (queue->window_ == nullptr)
    return std::unexpected(Error{ErrorKind::runtime, "cannot create the engine's task window: " +
                                                         win32::os_error_text(GetLastError())});
  return queue;
}

UiQueue::~UiQueue() {
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  // Dropped one by one: a task's captures may post again while they go.
  while (!tasks_.empty()) {
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
  }
}

void UiQueue::post(std::function<void()> task) {
  tasks_.push_back(std::move(task));
  PostMessageW(window_, kRunNext, 0, 0);
}

void UiQueue::run_next() {
  if (tasks_.empty())
    return;
  auto task = std::move(tasks_.front());
  tasks_.pop_front();
  if (task)
    task();
}

LRESULT CALLBACK UiQueue::window_procedure(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
  if (message == kRunNext) {
    if (auto* queue = reinterpret_cast<UiQueue*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
      queue->run_next();
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace shell::webview2
