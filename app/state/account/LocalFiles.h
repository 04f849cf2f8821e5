#pragma once
// Small private text files directly in the application-support folder, one per key.

#include <QString>
#include <optional>

namespace nolvex {

class LocalFiles {
 public:
  // Without a folder (start-up could not find one) no key has a file.
  explicit LocalFiles(std::optional<QString> folder) : folder_(std::move(folder)) {}

  // The file of the key, "<key>.json" in the folder; none without a folder or when the key is not
  // made only of ASCII letters, digits and underscores.
  std::optional<QString> pathOf(const QString& key) const;
  // With text: creates the folder when missing and replaces the file atomically, readable by the
  // owner only. Without text: deletes the file. False when it could not.
  bool writeLocal(const QString& key, const std::optional<QString>& text) const;
  // The file's text; none when there is no file or it cannot be read.
  std::optional<QString> readLocal(const QString& key) const;

 private:
  std::optional<QString> folder_;
};

}  // namespace nolvex
