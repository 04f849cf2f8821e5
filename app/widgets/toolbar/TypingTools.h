#pragma once
// The row shown while a text field is focused: inline markers always, and line kinds and heading
// sizes where the field formats lines. It passes values to the field's handle and shows no state.

#include <QWidget>

#include "state/toolbar/DescriptionFormatController.h"

namespace nolvex {

class Container;

class TypingTools final : public QWidget {
  Q_OBJECT

 public:
  TypingTools(Container& container, DescriptionFormatController handle, QWidget* parent = nullptr);

 private:
  DescriptionFormatController handle_;
};

}  // namespace nolvex
