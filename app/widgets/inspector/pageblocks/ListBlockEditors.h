#pragma once
// The editors of the list blocks: the checklist (a box, a step and a remove button per check) and
// the lines of links, bullets and numbered lists. Each position keeps its row and field; a row
// removed above hands the texts below up through the fields' outside-text rule.

#include <QList>

#include "widgets/inspector/pageblocks/BlockEditor.h"

class QVBoxLayout;

namespace nolvex {

class BlockField;
class BlockGlyphButton;
class CheckBoxMark;
class GhostButton;
class LineMarker;
struct BlockFieldInput;

class ChecklistBlockEditor final : public BlockEditor {
  Q_OBJECT

 public:
  ChecklistBlockEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  struct Row {
    QWidget* row = nullptr;
    CheckBoxMark* box = nullptr;
    BlockField* field = nullptr;
    BlockGlyphButton* remove = nullptr;
  };
  const QList<Row>& rows() const { return rows_; }
  GhostButton* addButton() const { return add_; }

 protected:
  void inputChanged() override;

 private:
  void sync();
  void change(const QList<PageBlockCheck>& checks);
  BlockFieldInput stepInput(int index);

  QVBoxLayout* column_;
  QList<Row> rows_;
  GhostButton* add_;
};

class LinesEditor final : public BlockEditor {
  Q_OBJECT

 public:
  LinesEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  struct Row {
    QWidget* row = nullptr;
    LineMarker* marker = nullptr;
    BlockField* field = nullptr;
    BlockGlyphButton* remove = nullptr;
  };
  const QList<Row>& rows() const { return rows_; }
  GhostButton* addButton() const { return add_; }

 protected:
  void inputChanged() override;

 private:
  void sync();
  void change(const QStringList& lines);
  BlockFieldInput lineInput(int index);

  QVBoxLayout* column_;
  QList<Row> rows_;
  GhostButton* add_;
};

}  // namespace nolvex
