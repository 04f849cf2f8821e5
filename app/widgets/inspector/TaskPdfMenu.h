#pragma once
// The PDF icon of the inspector's header: a menu to export the shown task as a PDF or send it
// as a fillable form.

#include <QWidget>
#include <memory>

class QMenu;

namespace nolvex {

class Container;
class HeaderGlyphButton;
struct TaskBlock;

class TaskPdfMenu final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTooltipWaitMs = 400;

  TaskPdfMenu(Container& container, QWidget* parent = nullptr);
  ~TaskPdfMenu() override;

  // The task the menu exports, as the header last showed it.
  void showTask(const TaskBlock& row);
  void setInk(QRgb ink);

  HeaderGlyphButton* button() const { return button_; }
  // Built on each press; null while closed.
  QMenu* openMenu() const { return menu_; }

 private:
  void open();

  Container& container_;
  std::unique_ptr<TaskBlock> task_;
  HeaderGlyphButton* button_;
  QMenu* menu_ = nullptr;
};

}  // namespace nolvex
