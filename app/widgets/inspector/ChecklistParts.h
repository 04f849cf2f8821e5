#pragma once
// The small controls of the checklist editor: the tick box, a row's small action (an icon or a
// chip), the effort badge and the snippet buttons of the header.

#include <QAbstractButton>
#include <QRgb>
#include <functional>

#include "models/task/TaskEffort.h"

namespace nolvex {

class Container;

// The box that ticks a step: empty with a border, or filled in the accent with a check mark.
class ChecklistTickBox final : public QAbstractButton {
  Q_OBJECT

 public:
  ChecklistTickBox(Container& container, bool done, int size, QWidget* parent = nullptr);

  bool isDone() const { return done_; }
  // The check mark's colour on that accent: dark on a light accent, light on a dark one.
  static QRgb checkColorOn(QRgb accent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  bool done_;
  int size_;
};

// A row's small action: an icon glyph, or a chip with a short text; drawn stronger while the
// pointer is over its row.
class MiniAction final : public QAbstractButton {
  Q_OBJECT

 public:
  MiniAction(Container& container, const QString& glyph, const QString& tooltip,
             std::function<void()> action, QWidget* parent = nullptr);
  // A chip showing text in the colour.
  static MiniAction* chip(Container& container, const QString& text, QRgb color,
                          const QString& tooltip, std::function<void()> action,
                          QWidget* parent = nullptr);

  const QString& glyph() const { return glyph_; }
  bool isChip() const { return chip_; }
  void setStrong(bool strong);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString glyph_;
  bool chip_ = false;
  QRgb chipColor_ = 0;
  bool strong_ = false;
};

// The effort of a step as a small circle: empty for none, else its letter on a faint fill.
class EffortBadge final : public QAbstractButton {
  Q_OBJECT

 public:
  EffortBadge(Container& container, TaskEffort effort, std::function<void()> next,
              QWidget* parent = nullptr);

  TaskEffort effort() const { return effort_; }
  // "L", "M", "H", or nothing for none.
  static QString letterFor(TaskEffort effort);
  static QString tooltipFor(TaskEffort effort);
  QRgb color() const;
  void setStrong(bool strong);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  TaskEffort effort_;
  bool strong_ = false;
};

// A header button of the saved checklists: the second accent while its mode is open, dimmed
// while it has no action, muted otherwise.
class SnippetIconButton final : public QAbstractButton {
  Q_OBJECT

 public:
  SnippetIconButton(Container& container, const QString& glyph, const QString& tooltip,
                    QWidget* parent = nullptr);

  // An empty action disables the button; its tooltip still shows.
  void setState(bool active, std::function<void()> action);
  bool isActive() const { return active_; }
  bool works() const { return static_cast<bool>(action_); }
  QRgb color() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString glyph_;
  bool active_ = false;
  std::function<void()> action_;
};

}  // namespace nolvex
