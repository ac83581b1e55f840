#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace gui {

template <typename T>
class Ref;
template <typename T>
class WeakRef;

/// Base of the objects that live as long as a `Ref` names them. Create them with `Make`.
class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  /// The object whose count keeps this one alive. A widget answers with its view.
  const RefCounted& Lifetime() const { return *this; }

 protected:
  RefCounted() = default;
  virtual ~RefCounted();

 private:
  template <typename T>
  friend class Ref;
  template <typename T>
  friend class WeakRef;

  /// Outlives its object, to tell weak references that the object is gone.
  struct Witness {
    int count = 1;
    bool alive = true;
  };

  void AddRef() const { ++count_; }
  void Release() const {
    if (--count_ == 0) Destroy();
  }
  void Destroy() const;
  Witness* ShareWitness() const;
  static void Unshare(Witness* witness);

  mutable int count_ = 1;
  mutable Witness* witness_ = nullptr;
};

/// A counted reference, or null. Hold children by `Ref`; hold parents, siblings and anything else
/// that may go away first by `WeakRef`.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : Ref(object, object ? &object->Lifetime() : nullptr) {}
  Ref(const Ref& other) : Ref(other.object_, other.counter_) {}
  template <typename U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
      : Ref(other.object_, other.counter_) {}
  Ref(Ref&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)),
        counter_(std::exchange(other.counter_, nullptr)) {}
  // The static analyser does not see the reference that a parent holds, and so takes an object
  // whose last `Ref` outside its parent goes for leaked.
  ~Ref() {
    if (counter_) counter_->Release();
  }  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)

  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    std::swap(counter_, other.counter_);
    return *this;
  }

  /// Takes over the reference that a newly constructed object starts with.
  static Ref Adopt(T* object) {
    Ref ref(object);
    if (object) --ref.counter_->count_;
    return ref;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  operator T*() const& { return object_; }
  /// The pointer could outlive the only reference.
  operator T*() const&& = delete;

 private:
  template <typename U>
  friend class Ref;

  Ref(T* object, const RefCounted* counter) : object_(object), counter_(counter) {
    if (counter_) counter_->AddRef();
  }

  T* object_ = nullptr;
  const RefCounted* counter_ = nullptr;
};

/// A pointer that turns null when its object starts to be destroyed.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* object)
      : object_(object), witness_(object ? object->Lifetime().ShareWitness() : nullptr) {}
  template <typename U>
  requires std::convertible_to<U*, T*> WeakRef(const Ref<U>& ref) : WeakRef(ref.get()) {}
  WeakRef(const WeakRef& other) : object_(other.object_), witness_(other.witness_) {
    if (witness_) ++witness_->count;
  }
  ~WeakRef() { RefCounted::Unshare(witness_); }

  WeakRef& operator=(WeakRef other) noexcept {
    std::swap(object_, other.object_);
    std::swap(witness_, other.witness_);
    return *this;
  }

  T* get() const { return witness_ && witness_->alive ? object_ : nullptr; }
  T* operator->() const { return get(); }
  operator T*() const { return get(); }
  /// Keeps the object alive across a call that may otherwise destroy it.
  Ref<T> Lock() const { return get(); }

 private:
  T* object_ = nullptr;
  RefCounted::Witness* witness_ = nullptr;
};

/// Creates a view, widget, layout or listener. A view or widget that was given a parent is also
/// held by that parent, so the result may be dropped.
template <typename T, typename... Args>
Ref<T> Make(Args&&... args) {
  return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

}  // namespace gui
