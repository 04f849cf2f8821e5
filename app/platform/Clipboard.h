#pragma once
// The one way the planner puts text on the system clipboard, so tests can record it instead.

#include <QString>
#include <memory>

#include "core/cells/Cells.h"

namespace nolvex {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void setText(const QString& text) = 0;
};

// The desktop's clipboard.
class SystemClipboard final : public Clipboard {
 public:
  void setText(const QString& text) override;
};

extern const Cell<std::shared_ptr<Clipboard>> clipboardProvider;

}  // namespace nolvex
