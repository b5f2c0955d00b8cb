#include "win32/win32.later.hpp"

#include <unordered_map>
#include <utility>

namespace shell::win32 {
namespace {

// The thread's pending work by timer id: the timer procedure learns nothing else.
std::unordered_map<UINT_PTR, Later*>& pending_work() {
  thread_local std::unordered_map<UINT_PTR, Later*> work;
  return work;
}

}  // namespace

Later::~Later() {
  cancel();
}

bool Later::start(std::chrono::milliseconds delay, std::function<void()> task) {
  cancel();
  const auto count = delay.count() < 0 ? 0 : delay.count();
  const UINT milliseconds = count > 0x7fffffff ? 0x7fffffff : static_cast<UINT>(count);
  id_ = SetTimer(nullptr, 0, milliseconds, &Later::fire);
  if (id_ == 0)
    return false;
  task_ = std::move(task);
  pending_work()[id_] = this;
  return true;
}

void Later::cancel() {
  if (id_ == 0)
    return;
  KillTimer(nullptr, id_);
  pending_work().erase(id_);
  id_ = 0;
  // Moved out first: what the task holds may cancel or start this again while it goes.
  auto dropped = std::move(task_);
  task_ = nullptr;
}

void CALLBACK Later::fire(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto& work = pending_work();
  const auto found = work.find(id);
  if (found == work.end())
    return;
  Later* later = found->second;
  work.erase(found);
  later->id_ = 0;
  // The task may destroy `later` (and what owns it) or start it again.
  auto task = std::move(later->task_);
  later->task_ = nullptr;
  if (task)
    task();
}

}  // namespace shell::win32
