#pragma once
// The pieces the inspector's small list sections share: the spaced caption, the rounded card a
// line sits in, the thin colour bar of a task, and a plain-text label in one colour and size.

#include <QLabel>
#include <QRgb>
#include <QWidget>

namespace nolvex {

class Container;

// "SUB-TASKS", "COMMENTS", "FIELDS": small spaced capitals.
QLabel* smallSectionCaption(Container& container, const QString& text, QWidget* parent);
// A plain-text label of that pixel size and colour.
QLabel* smallSectionLabel(const QString& text, int px, QRgb color, QWidget* parent);
// A small dialog drawn in the theme: the raised fill, the theme's text, fields and buttons.
void useRaisedDialogColors(Container& container, QWidget* dialog);

// A card with rounded corners, a hairline border and the raised fill behind its children.
class SmallSectionCard final : public QWidget {
  Q_OBJECT

 public:
  SmallSectionCard(Container& container, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
};

// A short upright bar in a task's own colour.
class TaskColorBar final : public QWidget {
  Q_OBJECT

 public:
  TaskColorBar(QRgb color, int width, int height, QWidget* parent = nullptr);

  QRgb color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRgb color_;
};

}  // namespace nolvex
