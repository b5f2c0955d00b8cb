// The Windows backend: one top-level Win32 window per WindowSpec, each filled by one web view
// of the engine, run by a GetMessage loop on the calling thread.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/platform.hpp"
#include "win32/win32.engine_interface.hpp"
#include "win32/win32.later.hpp"
#include "win32/win32.window.hpp"

namespace shell::win32 {

// What create_platform learnt once for the whole process.
struct RuntimeCheck {
  bool present = false;
  std::wstring folder;        // the runtime's folder when present
  bool folder_given = false;  // given by the browser executable folder setting
};

class Win32Platform final : public backend::Platform {
 public:
  Win32Platform(const AppContext& context, RuntimeCheck runtime);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  std::string_view local_origin() const override;
  void run_loop(backend::LoopEvents events) override;
  void quit_loop() override;
  std::expected<void, Error> create_window(const WindowSpec& spec,
                                           backend::WebViewHooks hooks) override;
  void destroy_window(std::string_view label) override;

  // A window's WM_DESTROY: the window and its engine go, and the loop hears of it.
  void forget_window(const MainWindow* window);
  // The session ends: every window goes with its engine now, and the loop ends.
  void end_session();

 private:
  const AppContext& context_;
  RuntimeCheck runtime_;
  HICON icon_big_ = nullptr;
  HICON icon_small_ = nullptr;
  bool com_initialized_ = false;
  std::vector<std::unique_ptr<MainWindow>> windows_;
  // Set while the loop runs.
  std::optional<backend::LoopEvents> events_;
  // The data folder is tried with the first window, and what is wrong with it told in front of
  // that window once the loop runs (the notice is modal).
  bool data_folder_tried_ = false;
  Later data_folder_notice_;
};

}  // namespace shell::win32
