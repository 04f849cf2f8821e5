#pragma once
// The top pane while several tasks are selected: how many, a way out of the selection, a pointer
// to the bulk actions of the toolbar below, "Save selection", and one line per selected task in
// the order they were selected.

#include <QAbstractButton>
#include <QScrollArea>
#include <QStringList>
#include <functional>

class QDialog;
class QLabel;

namespace nolvex {

class ColourDot;
class Container;

// A rounded, bordered chip with an icon and a label in the secondary text colour.
class _ActionChip final : public QAbstractButton {
  Q_OBJECT

 public:
  _ActionChip(Container& container, QString icon, const QString& label, std::function<void()> onTap,
              QWidget* parent = nullptr);

  const QString& icon() const { return icon_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString icon_;
};

// One selected task: a dot in its colour, its title, its time and, in a group, a link icon.
// Takes no room while its row has not arrived or no longer exists; a trashed task still shows.
class _SelectedRow final : public QWidget {
  Q_OBJECT

 public:
  _SelectedRow(Container& container, QString taskId, QWidget* parent = nullptr);

  const QString& taskId() const { return taskId_; }
  QString titleText() const;
  QString timeText() const;
  bool showsGroupIcon() const;

 private:
  void refresh();

  Container& container_;
  QString taskId_;
  QLabel* title_;
  QLabel* time_;
  ColourDot* dot_;
  QWidget* group_;
};

class MultiSelectToolbar final : public QScrollArea {
  Q_OBJECT

 public:
  MultiSelectToolbar(Container& container, QStringList ids, QWidget* parent = nullptr);

  const QStringList& ids() const { return ids_; }
  QLabel* header() const { return header_; }
  QLabel* hint() const { return hint_; }
  QAbstractButton* closeControl() const { return close_; }
  _ActionChip* saveChip() const { return save_; }
  QList<_SelectedRow*> rows() const;

 private:
  Container& container_;
  QStringList ids_;
  QLabel* header_;
  QLabel* hint_;
  QAbstractButton* close_;
  _ActionChip* save_;
};

// Asks for a name and stores the ids under it as a saved selection; only the dialog's "Save"
// button saves, a blank name saves nothing, and no undo step is recorded.
QDialog* _promptSaveSelection(Container& container, QWidget* over, QStringList ids);

}  // namespace nolvex
