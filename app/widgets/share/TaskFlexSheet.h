#pragma once
// The share sheet of a finished task: the background picker, the signature switch, the card's
// preview and the button that saves it as an image.

#include <QWidget>

#include "models/share/TaskFlexFigures.h"
#include "widgets/share/TaskFlexCard.h"

namespace nolvex {

class CardBackgroundPicker;
class CardPreview;
class CardSaveButton;
class CardSheetSwitch;
class Container;
class DialogLayer;
struct TaskBlock;

class TaskFlexSheet final : public QWidget {
  Q_OBJECT

 public:
  // The task is copied: later changes to it do not reach the open sheet.
  TaskFlexSheet(Container& container, const TaskBlock& task, QWidget* parent = nullptr);

  const CardLook& look() const { return look_; }
  const TaskFlexFigures& figures() const { return figures_; }
  CardBackgroundPicker* picker() const { return picker_; }
  CardSheetSwitch* markSwitch() const { return markSwitch_; }
  CardSaveButton* saveButton() const { return save_; }
  CardPreview* preview() const { return preview_; }

  // The card at 1080 × 1920 as the save writes it.
  QImage capture() const;

 signals:
  void closeRequested();

 private:
  void setBackground(const CardBackground& background);

  TaskFlexFigures figures_;
  CardLook look_;
  CardBackgroundPicker* picker_;
  CardSheetSwitch* markSwitch_ = nullptr;
  CardPreview* preview_;
  CardSaveButton* save_;
};

// Opens the share sheet for the task over the window of `over`; the layer's finished signal
// answers when it closes. Nothing opens without a window.
DialogLayer* showTaskFlexSheet(Container& container, QWidget* over, const TaskBlock& task);

}  // namespace nolvex
