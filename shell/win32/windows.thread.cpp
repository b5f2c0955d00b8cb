#include "win32/windows.thread.hpp"

#include <windows.h>

#include "shell/thread.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.proc_address.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

DWORD WINAPI thread_main(void* parameter) {
  (*static_cast<std::function<void()>*>(parameter))();
  return 0;
}

// SetThreadDescription exists from Windows 10 1607 on; older systems keep the thread unnamed.
void name_thread(HANDLE thread, std::string_view name) {
  using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  static const auto set_description =
      find_export<SetDescription>(L"kernel32.dll", "SetThreadDescription");
  const auto wide_name = to_wide(name);
  if (set_description != nullptr && wide_name) {
    set_description(thread, wide_name->c_str());
  }
}

}  // namespace

std::expected<void, Error> run_on_worker_thread(std::size_t stack_reserve, std::string_view name,
                                                std::function<void()> task) {
  // Created suspended so the name is there before the task runs.
  HANDLE thread = CreateThread(nullptr, stack_reserve, thread_main, &task,
                               CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) {
    return std::unexpected(Error{ErrorKind::io, os_error_text(GetLastError())});
  }
  name_thread(thread, name);
  ResumeThread(thread);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return {};
}

}  // namespace shell::win32

namespace shell {

// A thread whose stack size is a reservation.
std::expected<void, Error> run_on_new_thread(const ThreadOptions& options,
                                             std::move_only_function<void()> task) {
  return win32::run_on_worker_thread(options.stack_reservation, options.name, [&task] { task(); });
}

}  // namespace shell
