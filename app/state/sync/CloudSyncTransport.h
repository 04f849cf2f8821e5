#pragma once
// The way to the sync service: one JSON object posted to a path, the answer's JSON object back.

#include <QString>
#include <functional>
#include <optional>

#include "core/Json.h"

namespace nolvex {

class CloudSyncTransport {
 public:
  using Answer = std::function<void(std::optional<Json>)>;

  virtual ~CloudSyncTransport() = default;
  // Answers the decoded JSON object of the service's answer, or none on any failure; never
  // throws.
  virtual void post(const QString& path, const Json& body, Answer done) = 0;
};

}  // namespace nolvex
