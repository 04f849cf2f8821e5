#pragma once
// The outcome flag of one cloud sync pass.

namespace nolvex {

struct CloudPass {
  // The pass stopped on a transport failure or an error; false when it ended normally or was
  // skipped because another pass was running.
  bool failed = false;

  bool operator==(const CloudPass&) const = default;
};

}  // namespace nolvex
