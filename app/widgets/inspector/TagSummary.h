#pragma once
// The task's tags in the inspector's header: a pill button that turns into a field when pressed;
// every commit (Enter or a click outside) stores the parsed tags, also when nothing changed.

#include <QAbstractButton>
#include <QStringList>
#include <functional>

class QLineEdit;

namespace nolvex {

class Container;

class TagSummary final : public QAbstractButton {
  Q_OBJECT

 public:
  using CommitTags = std::function<void(const QStringList& tags)>;

  static constexpr int kPillMaxWidth = 140;
  static constexpr int kFieldMaxWidth = 160;

  TagSummary(Container& container, CommitTags commit, QWidget* parent = nullptr);
  ~TagSummary() override;

  // The task's cleaned, sorted tags; shown at once unless the field is open.
  void showTags(const QStringList& tags);
  void startEditing();
  void commit();

  bool editing() const { return editing_; }
  QLineEdit* field() const { return field_; }
  // The pill's line: the tags joined by " · ", or "Tag".
  QString pillText() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Container& container_;
  CommitTags commit_;
  QStringList tags_;
  bool editing_ = false;
  QLineEdit* field_;
};

}  // namespace nolvex
