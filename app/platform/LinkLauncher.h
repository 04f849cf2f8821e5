#pragma once
// Opens links in the default browser and reveals files with the operating system.

#include <QString>
#include <QUrl>

#include "platform/PlatformPlugin.h"

namespace nolvex {

class LinkLauncher : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/link_launcher";
  class Unavailable;

  virtual bool openUrl(const QUrl& url) = 0;
  virtual bool openFile(const QString& path) = 0;
};

class LinkLauncher::Unavailable final : public LinkLauncher {
 public:
  bool isAvailable() const override { return false; }
  bool openUrl(const QUrl&) override { return false; }
  bool openFile(const QString&) override { return false; }
};

}  // namespace nolvex
