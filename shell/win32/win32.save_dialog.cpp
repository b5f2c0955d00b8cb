#include "win32/win32.save_dialog.hpp"

#include <shobjidl.h>

#include <utility>

#include "win32/windows.error_text.hpp"

namespace shell::win32 {
namespace {

// One reference to a shell object, released when it goes.
template <typename Interface>
class Shared {
 public:
  Shared() = default;
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;
  ~Shared() {
    if (object_ != nullptr)
      object_->Release();
  }
  Interface* operator->() const { return object_; }
  Interface* get() const { return object_; }
  void** put() { return reinterpret_cast<void**>(&object_); }

 private:
  Interface* object_ = nullptr;
};

Error failed(const char* step, HRESULT result) {
  return Error{ErrorKind::window, std::string(step) + " failed: " + hresult_text(result)};
}

}  // namespace

std::expected<std::optional<std::wstring>, Error> ask_save_path(HWND owner,
                                                                const std::wstring& folder,
                                                                const std::wstring& name,
                                                                const std::wstring& title,
                                                                const std::wstring& save) {
  Shared<IFileSaveDialog> dialog;
  HRESULT result = CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IFileSaveDialog, dialog.put());
  if (FAILED(result))
    return std::unexpected(failed("opening the save dialog", result));
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // Only files of this computer's file systems, in folders that exist, and an existing file
  // only once the user has confirmed replacing it.
  options |= FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOREADONLYRETURN |
             FOS_NOCHANGEDIR;
  if (result = dialog->SetOptions(options); FAILED(result))
    return std::unexpected(failed("setting the save dialog's options", result));
  if (!folder.empty()) {
    Shared<IShellItem> start;
    // A folder that cannot be reached leaves the dialog where it starts by itself.
    if (SUCCEEDED(
            SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_IShellItem, start.put())))
      dialog->SetFolder(start.get());
  }
  dialog->SetFileName(name.c_str());
  // Words the dialog cannot take leave the system's own.
  if (!title.empty())
    dialog->SetTitle(title.c_str());
  if (!save.empty())
    dialog->SetOkButtonLabel(save.c_str());
  result = dialog->Show(owner);
  if (result == HRESULT_FROM_WIN32(ERROR_CANCELLED))
    return std::optional<std::wstring>();
  if (FAILED(result))
    return std::unexpected(failed("the save dialog", result));
  Shared<IShellItem> chosen;
  if (result = dialog->GetResult(reinterpret_cast<IShellItem**>(chosen.put())); FAILED(result))
    return std::unexpected(failed("reading the save dialog's choice", result));
  PWSTR path = nullptr;
  if (result = chosen->GetDisplayName(SIGDN_FILESYSPATH, &path); FAILED(result) || path == nullptr)
    return std::unexpected(failed("reading the chosen path", FAILED(result) ? result : E_POINTER));
  std::wstring chosen_path(path);
  CoTaskMemFree(path);
  return std::optional<std::wstring>(std::move(chosen_path));
}

}  // namespace shell::win32
