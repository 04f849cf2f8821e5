#pragma once
// One lane's name beside its band: renamed after a double click, deleted by its close button
// when the lane holds no live task.

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "data/tables/Tracks.h"

class QLineEdit;

namespace nolvex {

class Container;
class InkIconButton;

class TrackHeaderTile final : public QWidget {
  Q_OBJECT

 public:
  TrackHeaderTile(Container& container, const Track& lane, QWidget* parent = nullptr);

  const QString& laneId() const { return laneId_; }
  const QString& name() const { return name_; }
  bool editing() const { return editing_; }
  QLineEdit* field() const { return field_; }
  InkIconButton* closeButton() const { return close_; }

  // A lane row delivered again: a changed name reaches the field unless the user is typing.
  void setLane(const Track& lane);
  // Shows the name field with the focus; Enter, or a press anywhere outside it, commits.
  void startEditing();
  // Ends the edit, taking the field away, and writes the typed name when it is a new, non-empty
  // one; otherwise the old name shows again.
  void commit();
  // Deletes the lane unless a live task lies on it; a refusal is reported by deleteRefused.
  void deleteLane();

 signals:
  void deleteRefused();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refreshClose();
  bool touchPreset() const;

  Container& container_;
  QString laneId_;
  QString name_;
  bool editing_ = false;
  bool hovered_ = false;
  QLineEdit* field_;
  InkIconButton* close_;
  QTimer longPress_;
  // Where the keyboard was before the edit; it returns there when the edit ends.
  QPointer<QWidget> focusBefore_;
};

}  // namespace nolvex
