#pragma once
// Nodes and components are owned by the scene tree. Anything else holds a
// WeakRef, which reads as null once the object is destroyed, so a reference
// kept across frames or across a routine's wait can never dangle.
#include <memory>

namespace engine {

struct LifeToken {
  void* object = nullptr;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
  virtual ~Object() { life_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& life() const { return life_; }

 private:
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* object) {  // NOLINT: implicit on purpose, like a pointer
    if (object) {
      token_ = object->life();
      raw_ = object;
    }
  }
  T* get() const { return token_ && token_->object ? raw_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const WeakRef& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { token_.reset(); raw_ = nullptr; }

 private:
  std::shared_ptr<LifeToken> token_;
  T* raw_ = nullptr;
};

}  // namespace engine
