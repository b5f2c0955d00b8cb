#include "webkit.user_content.hpp"

namespace shell::gtk {

void add_user_script(WebKitUserContentManager* manager, const char* source,
                     WebKitUserContentInjectedFrames frames, const char* world) {
  WebKitUserScript* script =
      world == nullptr
          ? webkit_user_script_new(source, frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                   nullptr, nullptr)
          : webkit_user_script_new_for_world(source, frames,
                                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world,
                                             nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

}  // namespace shell::gtk
