#pragma once
// Test helper: the "open" command, recording each URL instead of starting a browser.

#include <QList>
#include <QUrl>

#include "platform/OpenCommand.h"

namespace nolvex::testing {

class RecordingOpenCommand final : public OpenCommand {
 public:
  bool open(const QUrl& url) override {
    opened.append(url);
    return starts;
  }

  // Whether the command starts; false plays a desktop without one.
  bool starts = true;
  QList<QUrl> opened;
};

}  // namespace nolvex::testing
