#pragma once
// The small parts of the checklist and line editors: the check box, a glyph button (remove) and
// the line marker (link icon, dot or number).

#include <QAbstractButton>
#include <QRgb>
#include <QWidget>
#include <functional>

namespace nolvex {

class Container;

// The check mark's colour against the accent fill: dark on a light accent, light on a dark one.
QRgb checkMarkColor(QRgb accent);

class CheckBoxMark final : public QAbstractButton {
  Q_OBJECT

 public:
  CheckBoxMark(Container& container, std::function<void()> onTap, QWidget* parent = nullptr);

  void setDone(bool done);
  bool done() const { return done_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  bool done_ = false;
};

// A muted icon glyph that acts on a click.
class BlockGlyphButton final : public QAbstractButton {
  Q_OBJECT

 public:
  BlockGlyphButton(Container& container, QString icon, double size, const QString& tooltip,
                   std::function<void()> onTap, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString icon_;
  double size_;
  std::function<void()> onTap_;
};

enum class LineMarkerKind { link, bullet, number };

// The marker before a line, in a column 20 pixels wide.
class LineMarker final : public QWidget {
  Q_OBJECT

 public:
  LineMarker(Container& container, LineMarkerKind kind, QWidget* parent = nullptr);

  // The line's position counted from 1, shown by numbered lines.
  void setNumber(int number);
  QString label() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  LineMarkerKind kind_;
  int number_ = 1;
};

}  // namespace nolvex
