// The Windows backend: one top-level Win32 window per WindowSpec, each filled by one web view
// of the engine, run by a GetMessage loop on the calling thread.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "backend/platform.hpp"
#include "win32/win32.engine.hpp"

namespace shell::win32 {

// What create_platform learnt once for the whole process.
struct RuntimeCheck {
  bool present = false;
  std::wstring folder;  // the runtime's folder when present
};

class Win32Platform final : public backend::Platform {
 public:
  Win32Platform(const AppContext& context, RuntimeCheck runtime);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  Ending run_loop(std::move_only_function<std::optional<Fatal>()> on_start) override;
  std::expected<void, Error> create_window(const WindowSpec& spec) override;
  std::vector<std::string> window_labels() const override;

  // Called by the window procedure.
  struct OpenWindow {
    std::string label;
    HWND window = nullptr;
    std::optional<LogicalSize> min_inner_size;
    std::unique_ptr<Engine> engine;
  };
  OpenWindow* find(HWND window);
  void forget_window(HWND window);

 private:
  void end_loop(Ending ending);
  void destroy_all_windows();

  const AppContext& context_;
  RuntimeCheck runtime_;
  HICON icon_big_ = nullptr;
  HICON icon_small_ = nullptr;
  std::vector<std::unique_ptr<OpenWindow>> windows_;
  std::optional<Ending> ending_;
  bool looping_ = false;
};

}  // namespace shell::win32
