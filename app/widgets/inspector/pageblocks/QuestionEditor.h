#pragma once
// The editor of a question block: the question, then the answer in the form of its type (a text,
// "Yes" / "No", one option of several or any of several).

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <functional>

#include "widgets/inspector/pageblocks/BlockEditor.h"

class QHBoxLayout;
class QVBoxLayout;

namespace nolvex {

class BlockField;
class BlockGlyphButton;
class GhostButton;
struct BlockFieldInput;

// The 16-pixel mark before an option: a radio mark (pick one) or a check box (pick any),
// filled in the accent when chosen, an empty muted outline otherwise.
class OptionMark final : public QAbstractButton {
  Q_OBJECT

 public:
  enum class Shape { radio, box };

  OptionMark(Container& container, QWidget* parent = nullptr);

  Shape shape() const { return shape_; }
  bool chosen() const { return chosen_; }
  void setState(Shape shape, bool chosen, const QString& tooltip);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  Shape shape_ = Shape::radio;
  bool chosen_ = false;
};

// What is drawn before one option and what a click on it does.
struct OptionLeading {
  OptionMark::Shape shape = OptionMark::Shape::radio;
  bool chosen = false;
  QString tooltip;
  std::function<void()> onTap;
};

struct QuestionOptionsInput {
  QStringList options;
  std::function<void(int index, const QString& text)> onEditOption;
  std::function<void()> onAddOption;
  std::function<void(int index)> onRemoveOption;
  std::function<OptionLeading(int index)> leadingFor;
};

// The list of a question's options: a mark, the option's text and a remove mark per option, then
// the compact "Option" button. Never changes a block itself.
class QuestionOptions final : public QWidget {
  Q_OBJECT

 public:
  QuestionOptions(Container& container, QuestionOptionsInput input, QWidget* parent = nullptr);

  void setInput(QuestionOptionsInput input);
  struct Row {
    QWidget* row = nullptr;
    OptionMark* mark = nullptr;
    BlockField* field = nullptr;
    BlockGlyphButton* remove = nullptr;
  };
  const QList<Row>& rows() const { return rows_; }
  GhostButton* addButton() const { return add_; }
  // Typed but unsaved option texts are saved at once.
  void flushPending();

 private:
  void sync();
  BlockFieldInput optionInput(int index);

  Container& container_;
  QuestionOptionsInput input_;
  QVBoxLayout* column_;
  QList<Row> rows_;
  GhostButton* add_;
};

class QuestionEditor final : public BlockEditor {
  Q_OBJECT

 public:
  QuestionEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);
  // Saves what was typed while the editor is still whole.
  ~QuestionEditor() override;

  BlockField* questionField() const { return question_; }
  // The answer field of the text, long text, number and date types; none otherwise.
  BlockField* answerField() const { return answer_; }
  GhostButton* yesButton() const { return yes_; }
  GhostButton* noButton() const { return no_; }
  // The options of the pick-one and pick-any types; none otherwise.
  QuestionOptions* options() const { return options_; }

 protected:
  void inputChanged() override;

 private:
  enum class Form { text, longText, yesNo, choice, checkboxes };
  static Form formOf(QuestionType type);
  void showAnswer();
  void clearAnswer();
  void change(const PageBlockChanges& changes);
  void flushAnswer();
  BlockFieldInput questionInput();
  BlockFieldInput answerInput();
  QuestionOptionsInput choiceInput();
  QuestionOptionsInput checkboxesInput();
  void showYesNo();

  QVBoxLayout* column_;
  BlockField* question_;
  QWidget* answerBox_;
  QVBoxLayout* answerColumn_;
  std::optional<Form> form_;
  BlockField* answer_ = nullptr;
  GhostButton* yes_ = nullptr;
  GhostButton* no_ = nullptr;
  QuestionOptions* options_ = nullptr;
};

}  // namespace nolvex
