/*
 * Keeps one pointer to the innermost running handler's event name; nested guards save and restore
 * it like a stack.
 */
#include "running_handler.hpp"

namespace fake_webview2 {
namespace {

const char* current = nullptr;

}  // namespace

InsideHandler::InsideHandler(const char* event) : outer_(current) {
  current = event;
}

InsideHandler::~InsideHandler() {
  current = outer_;
}

const char* running_handler() {
  return current;
}

}  // namespace fake_webview2
