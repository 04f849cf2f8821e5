#pragma once
// The dialog in which a synced block's source is chosen: a search over every block that may be
// shown elsewhere, one row per block with its kind, preview and where it lives.

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <optional>

#include "models/page/PageBlockHome.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace nolvex {

class Container;

// One offered block: its kind's icon, its preview on at most two lines, and where it lives.
class SyncedPickRow final : public QAbstractButton {
  Q_OBJECT

 public:
  SyncedPickRow(Container& container, PageBlockHome home, QWidget* parent = nullptr);

  const PageBlockHome& home() const { return home_; }
  QString preview() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Container& container_;
  PageBlockHome home_;
  bool hovered_ = false;
};

class SyncedPicker final : public QDialog {
  Q_OBJECT

 public:
  SyncedPicker(Container& container, QString excludeId, QWidget* parent = nullptr);

  // The id of the block picked; none until a row is clicked.
  const std::optional<QString>& chosen() const { return chosen_; }
  QLineEdit* searchField() const { return search_; }
  const QList<SyncedPickRow*>& rows() const { return rows_; }
  // The text shown while no block is offered; empty while some are.
  QString emptyText() const;

 private:
  void rebuild();

  Container& container_;
  QString excludeId_;
  QLineEdit* search_;
  QVBoxLayout* list_;
  QLabel* empty_;
  QList<SyncedPickRow*> rows_;
  std::optional<QString> chosen_;
};

}  // namespace nolvex
