#pragma once
// The name of the file in the application-support folder that keeps the sign-in session.

namespace nolvex {

struct SessionFile {
  static constexpr char kFileName[] = "nolvex_session.json";
};

}  // namespace nolvex
