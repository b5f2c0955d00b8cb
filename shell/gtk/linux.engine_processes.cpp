#include "linux.engine_processes.hpp"

#include <glib.h>

#include <dirent.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace shell::gtk {
namespace {

// Children that are no engine processes; only the main thread touches it.
std::set<std::string>& ignored_children() {
  static std::set<std::string> pids;
  return pids;
}

// A zombie has ended; only its reaping is left, which the main context does.
bool is_running(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  if (!std::getline(stat, line)) {
    return false;
  }
  // The state follows the command name, which is in parentheses and may hold spaces.
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

bool has_running_children() {
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) {
    return false;  // without /proc nothing can be watched: do not wait
  }
  bool found = false;
  while (const dirent* task = ::readdir(tasks)) {
    if (task->d_name[0] == '.') {
      continue;
    }
    std::ifstream children(std::string("/proc/self/task/") + task->d_name + "/children");
    std::string pid;
    while (!found && children >> pid) {
      found = !ignored_children().contains(pid) && is_running(pid);
    }
    if (found) {
      break;
    }
  }
  ::closedir(tasks);
  return found;
}

}  // namespace

void ignore_child_process(int pid) {
  ignored_children().insert(std::to_string(pid));
}

void wait_for_engine_processes(std::chrono::milliseconds limit) {
  const gint64 deadline =
      g_get_monotonic_time() + std::chrono::duration_cast<std::chrono::microseconds>(limit).count();
  while (has_running_children() && g_get_monotonic_time() < deadline) {
    // The engine's own sources (its connections, child watches) need the loop to run.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(10 * 1000);
  }
}

}  // namespace shell::gtk
