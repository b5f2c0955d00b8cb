// The client's event handlers of one object, by event name. Each add takes a reference that is
// given back when the handler is removed with its token or when the owner lets all go (it was
// closed or destroyed). Events the double never raises are still registered and counted, as the
// runtime would hold those handlers too.
#pragma once

#include <windows.h>

#include <eventtoken.h>
#include <unknwn.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "com_object.hpp"

namespace fake_webview2 {

class EventHandlers {
 public:
  explicit EventHandlers(const char* owner) : owner_(owner) {}

  HRESULT add(const char* event, IUnknown* handler, EventRegistrationToken* token);
  // Removing a token that is unknown (or removed already) is no error, as for the runtime.
  HRESULT remove(EventRegistrationToken token);

  // The handlers of `event` in the order they were added, each with a reference of its own, so
  // that a handler may remove itself or others while the event is raised. The caller knows the
  // handler interface of its event and casts to it.
  std::vector<Ref<IUnknown>> of(std::string_view event) const;

  void release_all();

 private:
  struct Entry {
    std::int64_t token;
    const char* event;
    Held<IUnknown> handler;
  };

  const char* owner_;
  std::vector<Entry> entries_;
};

}  // namespace fake_webview2
