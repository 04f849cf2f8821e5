#pragma once
// Opens links and files with the desktop's default applications (QDesktopServices).

#include "platform/LinkLauncher.h"

namespace nolvex::plugins {

class QtLinkLauncher final : public LinkLauncher {
 public:
  bool isAvailable() const override { return true; }
  // Only web and mail links: a link from a note or a page never starts a local program.
  bool openUrl(const QUrl& url) override;
  bool openFile(const QString& path) override;
};

}  // namespace nolvex::plugins
