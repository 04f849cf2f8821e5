#pragma once
// The builder of a new recipe: its name, the five step switches with their fields and priority
// chips, and "Save recipe", enabled only while the draft may be saved.

#include <QLineEdit>
#include <QList>
#include <QWidget>
#include <functional>

#include "state/toolbar/RecipeDraft.h"

class QPushButton;
class QScrollArea;

namespace nolvex {

class Container;
class PopoverCheckRow;
class PriorityChip;

// The dense tag field under a step: hint "tag name"; every change reaches the builder.
class InlineField final : public QLineEdit {
  Q_OBJECT

 public:
  InlineField(Container& container, const QString& text,
              std::function<void(const QString&)> onChange, QWidget* parent = nullptr);
};

// A step's switch and label, with an optional control under it, indented, shown while on.
class StepCheckRow final : public QWidget {
  Q_OBJECT

 public:
  StepCheckRow(Container& container, const QString& label, bool on,
               std::function<void(bool)> onChange, QWidget* control = nullptr,
               QWidget* parent = nullptr);

  PopoverCheckRow* checkRow() const { return check_; }
  QWidget* control() const { return control_; }
  void setOn(bool on);

 private:
  PopoverCheckRow* check_;
  QWidget* control_;
};

class RecipeBuilderPopover final : public QWidget {
  Q_OBJECT

 public:
  explicit RecipeBuilderPopover(Container& container, QWidget* parent = nullptr);

  const RecipeDraft& draft() const { return draft_; }
  QLineEdit* nameField() const { return name_; }
  // The five steps in order: add tag, remove tag, set priority, move to the tray, clear
  // attachments.
  const QList<StepCheckRow*>& steps() const { return steps_; }
  InlineField* addTagField() const { return addTag_; }
  InlineField* removeTagField() const { return removeTag_; }
  const QList<PriorityChip*>& priorityChips() const { return chips_; }
  QPushButton* saveButton() const { return save_; }
  QScrollArea* stepsArea() const { return scroll_; }

 private:
  void refresh();
  void save();

  Container& container_;
  RecipeDraft draft_;
  QLineEdit* name_;
  InlineField* addTag_;
  InlineField* removeTag_;
  QList<PriorityChip*> chips_;
  QList<StepCheckRow*> steps_;
  QScrollArea* scroll_;
  QPushButton* save_;
};

}  // namespace nolvex
