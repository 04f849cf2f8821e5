#pragma once
// The identity of a view that publishes a toolbar handle: made once per view, copied into every
// handle it publishes, and equal only to copies of itself.

#include <memory>

namespace nolvex {

class OwnerToken {
 public:
  // No owner.
  OwnerToken() = default;
  // A fresh identity, equal to no other token.
  static OwnerToken make() { return OwnerToken(std::make_shared<const Identity>()); }

  explicit operator bool() const { return identity_ != nullptr; }
  // By identity: a handle keeps its owner's identity alive, so no later view can reuse it.
  bool operator==(const OwnerToken& other) const { return identity_ == other.identity_; }

 private:
  struct Identity {
    char unused = 0;
  };
  explicit OwnerToken(std::shared_ptr<const Identity> identity) : identity_(std::move(identity)) {}

  std::shared_ptr<const Identity> identity_;
};

}  // namespace nolvex
