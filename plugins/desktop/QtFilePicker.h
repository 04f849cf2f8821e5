#pragma once
// Open, save and folder dialogs as QFileDialog, over the active window.

#include "platform/FilePicker.h"

namespace nolvex::plugins {

class QtFilePicker final : public FilePicker {
 public:
  bool isAvailable() const override { return true; }
  void pickFiles(FileKind kind, bool multiple,
                 std::function<void(const QStringList& paths)> done) override;
  void openFiles(const OpenDialogRequest& request,
                 std::function<void(const QStringList& paths)> done) override;
  void saveFile(const SaveDialogRequest& request,
                std::function<void(const QString& path)> done) override;
  void pickFolder(std::function<void(const QString& path)> done) override;

  // The name filter of a kind of file, e.g. "Images (*.png *.jpg …)"; empty for any file.
  static QString nameFilter(FileKind kind);
  // The name filter of the given extensions, e.g. "ICS file (*.ics)"; empty for none.
  static QString nameFilter(const QStringList& extensions);
};

}  // namespace nolvex::plugins
