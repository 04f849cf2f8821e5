#pragma once
// The editor of the countdown block: what is counted down to, the time left refreshed every
// second, and a button that picks the target's date and time.

#include <QDateTime>
#include <optional>

#include "widgets/inspector/pageblocks/BlockEditor.h"

class QLabel;
class QTimer;

namespace nolvex {

class BlockField;
class GhostButton;
struct BlockFieldInput;

class CountdownEditor final : public BlockEditor {
  Q_OBJECT

 public:
  CountdownEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  // A local moment as "2025-03-07 09:05": the year unpadded, the rest two digits each.
  static QString when(const QDateTime& local);

  BlockField* titleField() const { return title_; }
  // Shown only while the block has a target.
  QLabel* timeLeft() const { return left_; }
  GhostButton* pickButton() const { return pick_; }
  // The once-a-second timer; each tick rebuilds while there is a target.
  void tick();
  int rebuilds() const { return rebuilds_; }
  // Picks the date, then the time, and stores the new target.
  void pickTarget();

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput titleInput();
  void rebuild();
  QDateTime now() const;

  BlockField* title_;
  QLabel* left_;
  GhostButton* pick_;
  QTimer* ticker_;
  int rebuilds_ = 0;
};

}  // namespace nolvex
