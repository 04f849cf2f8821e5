#pragma once
// The one way the planner puts text on the system clipboard and reads it back, so tests can
// record and script it instead.

#include <QString>
#include <memory>

#include "core/cells/Cells.h"

namespace nolvex {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void setText(const QString& text) = 0;
  // The clipboard's plain text; empty when it holds none.
  virtual QString text() const = 0;
};

// The desktop's clipboard.
class SystemClipboard final : public Clipboard {
 public:
  void setText(const QString& text) override;
  QString text() const override;
};

extern const Cell<std::shared_ptr<Clipboard>> clipboardProvider;

}  // namespace nolvex
