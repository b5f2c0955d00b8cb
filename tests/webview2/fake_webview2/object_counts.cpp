#include "object_counts.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "json_lines_log.hpp"

namespace fake_webview2 {
namespace {

struct Counts {
  std::mutex lock;
  std::map<const void*, const char*> objects;
  std::map<std::uint64_t, const char*> held;
  std::uint64_t next_held = 1;
};

// Never destroyed: objects may outlive the DLL's static destructors.
Counts& counts() {
  static Counts* counts = new Counts;
  return *counts;
}

template <typename Map>
std::vector<std::string> sorted_names(const Map& map) {
  std::vector<std::string> names;
  for (const auto& entry : map) {
    names.emplace_back(entry.second);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void count_object(const void* object, const char* name) {
  std::lock_guard guard(counts().lock);
  counts().objects[object] = name;
}

void uncount_object(const void* object) {
  std::lock_guard guard(counts().lock);
  counts().objects.erase(object);
}

std::uint64_t count_held(const char* kind) {
  std::lock_guard guard(counts().lock);
  const std::uint64_t id = counts().next_held++;
  counts().held[id] = kind;
  return id;
}

void uncount_held(std::uint64_t id) {
  std::lock_guard guard(counts().lock);
  counts().held.erase(id);
}

void write_exit_record() {
  std::vector<std::string> live;
  std::vector<std::string> held;
  {
    std::lock_guard guard(counts().lock);
    live = sorted_names(counts().objects);
    held = sorted_names(counts().held);
  }
  Record("exit")
      .number("live_objects", static_cast<std::int64_t>(live.size()))
      .number("held_handlers", static_cast<std::int64_t>(held.size()))
      .texts("live", live)
      .texts("held", held)
      .write();
}

}  // namespace fake_webview2
