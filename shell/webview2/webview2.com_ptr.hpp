// Owning references to COM objects and to the strings COM hands out.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <string>
#include <utility>

namespace shell::webview2 {

// Holds one reference to a COM object and releases it when it goes.
template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller owns.
  static ComPtr adopt(Interface* object) {
    ComPtr owned;
    owned.object_ = object;
    return owned;
  }
  // Adds a reference of its own.
  static ComPtr share(Interface* object) {
    if (object != nullptr)
      object->AddRef();
    return adopt(object);
  }
  ComPtr(const ComPtr& other) : object_(other.object_) {
    if (object_ != nullptr)
      object_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() { reset(); }

  void reset() {
    if (Interface* object = std::exchange(object_, nullptr))
      object->Release();
  }
  Interface* get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // For out parameters: releases what is held and lets a call fill in a new reference.
  Interface** put() {
    reset();
    return &object_;
  }

  // The object's interface `Other`, or nothing where the object does not have it.
  template <typename Other>
  ComPtr<Other> query(const IID& iid) const {
    ComPtr<Other> other;
    if (object_ != nullptr &&
        FAILED(object_->QueryInterface(iid, reinterpret_cast<void**>(other.put()))))
      other.reset();
    return other;
  }

 private:
  Interface* object_ = nullptr;
};

// A string COM allocated for us (an LPWSTR out parameter), freed with CoTaskMemFree.
class CoTaskString {
 public:
  CoTaskString() = default;
  CoTaskString(const CoTaskString&) = delete;
  CoTaskString& operator=(const CoTaskString&) = delete;
  ~CoTaskString() { CoTaskMemFree(text_); }

  LPWSTR* put() {
    CoTaskMemFree(std::exchange(text_, nullptr));
    return &text_;
  }
  std::wstring value() const { return text_ != nullptr ? std::wstring(text_) : std::wstring(); }

 private:
  LPWSTR text_ = nullptr;
};

// A copy of `text` in memory from CoTaskMemAlloc, as COM out strings must be; nullptr when no
// memory is left.
LPWSTR co_task_copy(const std::wstring& text);

}  // namespace shell::webview2
