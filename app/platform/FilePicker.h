#pragma once
// Open, save and folder dialogs of the operating system.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/PlatformPlugin.h"

namespace nolvex {

enum class FileKind { Any, Image, Audio, Video };

class FilePicker : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/file_picker";
  class Unavailable;

  // Each calls back once with the chosen paths, or an empty list / empty path when cancelled.
  virtual void pickFiles(FileKind kind, bool multiple,
                         std::function<void(const QStringList& paths)> done) = 0;
  virtual void saveFile(const QString& suggestedName,
                        std::function<void(const QString& path)> done) = 0;
  virtual void pickFolder(std::function<void(const QString& path)> done) = 0;
};

class FilePicker::Unavailable final : public FilePicker {
 public:
  bool isAvailable() const override { return false; }
  void pickFiles(FileKind, bool, std::function<void(const QStringList&)> done) override {
    done({});
  }
  void saveFile(const QString&, std::function<void(const QString&)> done) override { done({}); }
  void pickFolder(std::function<void(const QString&)> done) override { done({}); }
};

}  // namespace nolvex
