// The controller of each of the double's web views, for steps that raise a controller's events
// (AcceleratorKeyPressed) while the play loop knows only the web view.
#pragma once

namespace fake_webview2 {

class Controller;
class WebView;

void register_controller(const WebView* view, Controller* controller);
void unregister_controller(const Controller* controller);
// nullptr once the controller is gone.
Controller* controller_of(const WebView* view);

}  // namespace fake_webview2
