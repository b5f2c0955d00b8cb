/*
 * Finds the controller of a web view through a map of plain pointers. The map owns neither side,
 * so a controller must unregister before it is gone.
 */
#include "controller_registry.hpp"

#include <map>

namespace fake_webview2 {
namespace {

// Never destroyed: controllers may go after the DLL's static destructors.
std::map<const WebView*, Controller*>& controllers() {
  static auto* known = new std::map<const WebView*, Controller*>;
  return *known;
}

}  // namespace

void register_controller(const WebView* view, Controller* controller) {
  // Registering a view again replaces its controller.
  controllers()[view] = controller;
}

void unregister_controller(const Controller* controller) {
  // The map is keyed by view, so finding a controller means a walk.
  for (auto entry = controllers().begin(); entry != controllers().end(); ++entry) {
    if (entry->second == controller) {
      controllers().erase(entry);
      return;
    }
  }
}

Controller* controller_of(const WebView* view) {
  const auto found = controllers().find(view);
  return found == controllers().end() ? nullptr : found->second;
}

}  // namespace fake_webview2
