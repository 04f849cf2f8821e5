#pragma once
// Keeps a copy of stored companion text that could not be read in full, before it is rewritten.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/Result.h"
#include "core/cells/Cells.h"
#include "platform/AppFolders.h"

namespace nolvex {

class CompanionTextSafekeeping {
 public:
  static constexpr const char* kFilePrefix = "companion-settings-unreadable-";

  explicit CompanionTextSafekeeping(std::shared_ptr<const AppFolders> folders)
      : folders_(std::move(folders)) {}

  // Writes the text, without access keys, to an owner-only file in the application-support
  // folder, unless a file there already holds the same copy; answers its path. Prints one
  // diagnostic naming the dropped keys, never their values.
  Result<QString> keep(const QString& text, const QStringList& droppedKeys, const QDateTime& now);

 private:
  std::shared_ptr<const AppFolders> folders_;
};

// The text with the access keys of earlier versions taken out; a text cut off inside one of them
// is cut before it.
QString withoutAccessKeys(const QString& text);

extern const Cell<std::shared_ptr<CompanionTextSafekeeping>> companionTextSafekeepingProvider;

}  // namespace nolvex
