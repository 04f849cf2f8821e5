#pragma once
// The theme of a task: the swatch button of the task rows and the popover of task colours it
// opens, which the multi-selection row also opens for several tasks.

#include <QRgb>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/toolbar/TaskBoundControl.h"

namespace nolvex {

class Container;
class ColorPickerRow;
class ToolIcon;

class ThemeColorPopover final : public QWidget {
  Q_OBJECT

 public:
  // current none marks no swatch. pick runs on a choice; the popover then closes at once.
  ThemeColorPopover(Container& container, const QString& title, std::optional<QRgb> current,
                    std::function<void(QRgb)> pick, QWidget* parent = nullptr);

  ColorPickerRow* picker() const { return picker_; }

 private:
  ColorPickerRow* picker_;
};

// Opens the theme popover above control, 190 high.
void openThemeColorPopover(Container& container, QWidget* control, const QString& title,
                           std::optional<QRgb> current, std::function<void(QRgb)> pick);

class ThemeButton final : public QWidget, public TaskBoundControl {
  Q_OBJECT

 public:
  explicit ThemeButton(Container& container, QWidget* parent = nullptr);
  void showTask(const TaskBlock* task) override;
  ToolIcon* button() const { return button_; }

 private:
  Container& container_;
  ToolIcon* button_;
};

}  // namespace nolvex
