#pragma once
// The handle a focused text field publishes for the typing tools: markup around the selection and,
// where the field allows it, heading sizes and line kinds for the selected lines.

#include <QString>
#include <functional>
#include <optional>

#include "state/toolbar/OwnerToken.h"

class QObject;

namespace nolvex {

struct DescriptionFormatController {
  // The publishing field's token. A field's own handle is recognised by it, since two bindings of
  // one operation to one field cannot be compared in C++.
  OwnerToken owner;
  // Toggles the marker ("**", "*", "~~", "==" or "`") around the selection. Always present.
  std::function<void(const QString& marker)> wrapSelection;
  // 0 plain text, 1 large, 2 medium, 3 small heading; asking for the size a line has makes it
  // plain. Present together with toggleLinePrefix, only where the field formats lines.
  std::optional<std::function<void(int size)>> setLineSize;
  // Toggles "bullet", "number", "todo" or "quote" on the selected lines.
  std::optional<std::function<void(const QString& kind)>> toggleLinePrefix;

  // A copy whose callbacks do nothing once editor is destroyed.
  DescriptionFormatController guardedBy(QObject* editor) const;
};

}  // namespace nolvex
