// Our side of COM: objects the runtime calls into (the environment options and the event and
// completion handlers), with a reference count and a QueryInterface that answers IUnknown and
// the one interface the object implements, nothing else.
#pragma once

#include <windows.h>

#include <unknwn.h>

#include <atomic>
#include <functional>

namespace shell::webview2 {

template <typename Interface, const IID& kIid>
class ComObject : public Interface {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr)
      return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kIid)) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0)
      delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  // The runtime may release from its own threads.
  std::atomic<ULONG> references_{1};
};

// A handler whose Invoke calls `callback`. The runtime calls handlers on the UI thread; a
// callback must not let an exception out (the caller is the runtime's C++ on the other side of
// a COM boundary), so callbacks of ours return HRESULTs and throw nothing.
template <typename Interface, const IID& kIid, typename... Args>
class Callback final : public ComObject<Interface, kIid> {
 public:
  explicit Callback(std::function<HRESULT(Args...)> callback) : callback_(std::move(callback)) {}
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override {
    return callback_ ? callback_(args...) : S_OK;
  }

 private:
  std::function<HRESULT(Args...)> callback_;
};

}  // namespace shell::webview2
