#pragma once
// Open, save and folder dialogs of the operating system.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/PlatformPlugin.h"

namespace nolvex {

enum class FileKind { Any, Image, Audio, Video };

// A save dialog: its title, the file name it suggests and the one extension it allows (without
// the dot), which is also added to a name typed without it.
struct SaveDialogRequest {
  QString title;
  QString suggestedName;
  QString extension;
};

// An open dialog: its title, the extensions it allows (without the dot; none allows any file)
// and whether several files may be chosen.
struct OpenDialogRequest {
  QString title;
  QStringList extensions;
  bool multiple = false;
};

// The dialogs only choose paths: they never read or write a file's content themselves, so the
// caller writes what it saves and reads what it opens.
class FilePicker : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/file_picker";
  class Unavailable;

  // Each calls back once with the chosen paths, or an empty list / empty path when cancelled.
  virtual void pickFiles(FileKind kind, bool multiple,
                         std::function<void(const QStringList& paths)> done) = 0;
  virtual void openFiles(const OpenDialogRequest& request,
                         std::function<void(const QStringList& paths)> done) = 0;
  virtual void saveFile(const SaveDialogRequest& request,
                        std::function<void(const QString& path)> done) = 0;
  virtual void pickFolder(std::function<void(const QString& path)> done) = 0;
};

class FilePicker::Unavailable final : public FilePicker {
 public:
  bool isAvailable() const override { return false; }
  void pickFiles(FileKind, bool, std::function<void(const QStringList&)> done) override {
    done({});
  }
  void openFiles(const OpenDialogRequest&, std::function<void(const QStringList&)> done) override {
    done({});
  }
  void saveFile(const SaveDialogRequest&, std::function<void(const QString&)> done) override {
    done({});
  }
  void pickFolder(std::function<void(const QString&)> done) override { done({}); }
};

}  // namespace nolvex
