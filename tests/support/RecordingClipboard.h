#pragma once
// A clipboard that records what was put on it (the offscreen one is unreliable) and answers the
// last text put there, bound into a test's container.

#include <QStringList>
#include <memory>

#include "core/cells/Container.h"
#include "platform/Clipboard.h"

namespace nolvex::testing {

class RecordingClipboard final : public Clipboard {
 public:
  void setText(const QString& text) override { texts.append(text); }
  QString text() const override { return texts.isEmpty() ? QString() : texts.last(); }
  QStringList texts;
};

inline std::shared_ptr<RecordingClipboard> installRecordingClipboard(Container& container) {
  auto clipboard = std::make_shared<RecordingClipboard>();
  container.overrideWith(clipboardProvider, std::shared_ptr<Clipboard>(clipboard));
  return clipboard;
}

}  // namespace nolvex::testing
