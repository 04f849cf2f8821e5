#pragma once
// The answer type of a question block on the toolbar: a chip with the type's icon and label, and
// the popover that lists every type and marks the chosen one. The popover stays open.

#include <QWidget>
#include <functional>
#include <vector>

#include "models/page/QuestionType.h"

namespace nolvex {

class Container;
class PopoverChoiceRow;
class ToolbarPill;

class QuestionTypeButton final : public QWidget {
  Q_OBJECT

 public:
  QuestionTypeButton(Container& container, QuestionType type,
                     std::function<void(QuestionType)> setQuestionType, QWidget* parent = nullptr);

  ToolbarPill* chip() const { return chip_; }

 private:
  ToolbarPill* chip_;
};

class QuestionTypePopover final : public QWidget {
  Q_OBJECT

 public:
  QuestionTypePopover(Container& container, QuestionType type,
                      std::function<void(QuestionType)> setQuestionType, QWidget* parent = nullptr);

  QuestionType type() const { return type_; }
  // In the order of QuestionTypeX::all().
  const std::vector<PopoverChoiceRow*>& rows() const { return rows_; }

 private:
  void choose(QuestionType type);

  QuestionType type_;
  std::function<void(QuestionType)> setQuestionType_;
  std::vector<PopoverChoiceRow*> rows_;
};

}  // namespace nolvex
