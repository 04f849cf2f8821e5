#pragma once
// What publishing a share link came to: the link as sent, or why there is none.

#include <optional>

#include "models/share/ShareLink.h"

namespace nolvex {

enum class ShareFailure {
  notConfigured,  // this build has no share host
  signedOut,      // no account token to publish with
  tooBig,         // the link's JSON is over the upload limit
  offline,        // the upload failed, timed out or was refused
};

// Exactly one of the two is set.
class ShareResult {
 public:
  static ShareResult published(ShareLink link) { return ShareResult(std::move(link), {}); }
  static ShareResult failed(ShareFailure failure) { return ShareResult({}, failure); }

  const std::optional<ShareLink>& link() const { return link_; }
  const std::optional<ShareFailure>& failure() const { return failure_; }

 private:
  ShareResult(std::optional<ShareLink> link, std::optional<ShareFailure> failure)
      : link_(std::move(link)), failure_(failure) {}

  std::optional<ShareLink> link_;
  std::optional<ShareFailure> failure_;
};

}  // namespace nolvex
