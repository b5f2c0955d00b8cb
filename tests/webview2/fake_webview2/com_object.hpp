// What every object of the double shares: reference counting, QueryInterface over the fixed
// list of interfaces the object implements, and two owning pointers, Ref for references the
// double takes and gives back as it likes, Held for the client's objects it keeps (counted, so
// that the exit record shows what was never given back).
#pragma once

#include <windows.h>

#include <unknwn.h>

#include <cstdint>
#include <utility>

#include "object_counts.hpp"

namespace fake_webview2 {

template <typename T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* object) : object_(object) {
    if (object_ != nullptr) {
      object_->AddRef();
    }
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    if (object_ != nullptr) {
      object_->Release();
    }
  }

  // Takes over a reference the caller already owns, such as that of a new object.
  static Ref adopt(T* object) {
    Ref ref;
    ref.object_ = object;
    return ref;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Hands the reference to an out parameter of the caller.
  template <typename Out>
  HRESULT hand_out(Out** out) const {
    if (out == nullptr) {
      return E_POINTER;
    }
    *out = object_;
    if (object_ != nullptr) {
      object_->AddRef();
    }
    return S_OK;
  }

 private:
  T* object_ = nullptr;
};

// A reference to a client object that the double keeps: counted as held until released.
template <typename T>
class Held {
 public:
  Held() = default;
  Held(T* object, const char* kind) : object_(object) {
    if (object_ != nullptr) {
      object_->AddRef();
      id_ = count_held(kind);
    }
  }
  Held(Held&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)), id_(std::exchange(other.id_, 0)) {}
  Held& operator=(Held&& other) noexcept {
    Held gone(std::move(*this));
    object_ = std::exchange(other.object_, nullptr);
    id_ = std::exchange(other.id_, 0);
    return *this;
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { reset(); }

  void reset() {
    if (T* object = std::exchange(object_, nullptr)) {
      uncount_held(std::exchange(id_, 0));
      object->Release();
    }
  }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
  std::uint64_t id_ = 0;
};

// A client object kept to the end of the process, for a completion that never comes: the exit
// record counts it as held.
template <typename T>
void hold_forever(T* object, const char* kind) {
  static_cast<void>(new Held<T>(object, kind));
}

// The base of each object: `Self` lists the interface IDs it answers in kInterfaces (IUnknown
// is always answered) and names itself in kName for the counts. Every interface of an object
// lies on one chain of inheritance (ICoreWebView2_4 extends ICoreWebView2_3 and so on), so one
// pointer serves them all.
template <typename Self, typename Interface>
class ComObject : public Interface {
 public:
  ComObject() { count_object(this, Self::kName); }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) {
      return E_POINTER;
    }
    *out = nullptr;
    bool answered = IsEqualIID(iid, IID_IUnknown);
    for (const IID* known : Self::kInterfaces) {
      answered = answered || IsEqualIID(iid, *known);
    }
    if (!answered) {
      return E_NOINTERFACE;
    }
    *out = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) {
      delete static_cast<Self*>(this);
    }
    return left;
  }

 protected:
  ~ComObject() { uncount_object(this); }

 private:
  LONG references_ = 1;
};

// A new object with its first reference.
template <typename T, typename... Args>
Ref<T> make(Args&&... args) {
  return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace fake_webview2
