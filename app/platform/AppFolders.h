#pragma once
// The operating system's folders for the planner: application support, documents, temporary.

#include <QString>

#include "core/Result.h"

namespace nolvex {

class AppFolders {
 public:
  virtual ~AppFolders() = default;
  // The application-support folder, created (owner-only) when missing.
  virtual Result<QString> applicationSupport() const = 0;
  virtual Result<QString> documents() const = 0;
  virtual Result<QString> temporary() const = 0;
};

// The folders of the signed-in user, from QStandardPaths.
class StandardAppFolders final : public AppFolders {
 public:
  Result<QString> applicationSupport() const override;
  Result<QString> documents() const override;
  Result<QString> temporary() const override;
};

// Folders under one root (a data folder chosen on the command line, or a test's temporary one).
class RootedAppFolders final : public AppFolders {
 public:
  explicit RootedAppFolders(QString root) : root_(std::move(root)) {}
  Result<QString> applicationSupport() const override;
  Result<QString> documents() const override;
  Result<QString> temporary() const override;

 private:
  QString root_;
};

// Creates path (and its parents) when missing, readable by the owner only; the path or the error.
Result<QString> ensurePrivateFolder(const QString& path);

}  // namespace nolvex
