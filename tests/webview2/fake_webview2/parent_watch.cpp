/*
 * Tells callers of a window's destruction by putting watching_procedure in place of the window's
 * own procedure. The first watch on a window subclasses it, and later ones join the same entry.
 * The entry goes when WM_NCDESTROY arrives or when its last watch is ended, and the original
 * procedure is then put back.
 */
#include "parent_watch.hpp"

#include <map>
#include <utility>
#include <vector>

namespace fake_webview2 {
namespace {

struct Watched {
  WNDPROC original = nullptr;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> watches;
};

struct Watches {
  std::map<HWND, Watched> windows;
  std::uint64_t last_id = 0;
  HWND last_parent = nullptr;
};

// Never destroyed: windows may go after the DLL's static destructors.
Watches& watches() {
  static Watches* state = new Watches;
  return *state;
}

LRESULT CALLBACK watching_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto found = watches().windows.find(window);
  // Another subclass may still forward here after the entry has gone, and the original procedure
  // is no longer known then.
  if (found == watches().windows.end()) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  const WNDPROC original = found->second.original;
  if (message == WM_NCDESTROY) {
    // The list is moved out and the entry erased before the callbacks run, so a callback may start
    // or end watches without upsetting this loop. Ending one of the moved watches no longer stops
    // its call.
    auto ended = std::move(found->second.watches);
    watches().windows.erase(found);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    for (auto& [id, destroyed] : ended) {
      destroyed();
    }
  }
  return CallWindowProcW(original, window, message, wparam, lparam);
}

}  // namespace

std::uint64_t watch_window(HWND window, std::function<void()> destroyed) {
  Watches& state = watches();
  const std::uint64_t id = ++state.last_id;
  auto found = state.windows.find(window);
  // Subclassing a window twice would store watching_procedure as its own original, and it would
  // then call itself without end.
  if (found == state.windows.end()) {
    const auto original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watching_procedure)));
    if (original == nullptr) {
      // Ids count from 1, so 0 stands for a failed watch.
      return 0;
    }
    found = state.windows.emplace(window, Watched{original, {}}).first;
  }
  found->second.watches.emplace_back(id, std::move(destroyed));
  return id;
}

void end_watch(std::uint64_t id) {
  Watches& state = watches();
  for (auto each = state.windows.begin(); each != state.windows.end(); ++each) {
    auto& list = each->second.watches;
    std::erase_if(list, [id](const auto& watch) { return watch.first == id; });
    // The window's own procedure comes back once nobody watches it, unless another subclass
    // took the window over meanwhile.
    if (list.empty() && GetWindowLongPtrW(each->first, GWLP_WNDPROC) ==
                            reinterpret_cast<LONG_PTR>(&watching_procedure)) {
      SetWindowLongPtrW(each->first, GWLP_WNDPROC,
                        reinterpret_cast<LONG_PTR>(each->second.original));
      state.windows.erase(each);
      // The erased iterator cannot be advanced, and an id belongs to one window, so the search
      // ends here.
      return;
    }
  }
}

HWND last_parent_window() {
  return watches().last_parent;
}

void remember_parent_window(HWND window) {
  watches().last_parent = window;
}

}  // namespace fake_webview2
