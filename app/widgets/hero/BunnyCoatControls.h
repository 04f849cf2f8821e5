#pragma once
// The coat dialog's own controls: a round swatch of a preset coat, and a row of options that
// share its width, the current one filled.

#include <QAbstractButton>
#include <QList>
#include <QRgb>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace nolvex {

class CoatSwatch final : public QAbstractButton {
  Q_OBJECT

 public:
  CoatSwatch(const QString& name, QRgb colour, QWidget* parent = nullptr);

  QRgb colour() const { return colour_; }
  // Drawn with the heavy border of the coat being worn.
  void setMarked(bool marked);
  bool isMarked() const { return marked_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRgb colour_;
  bool marked_ = false;
};

// Swatches laid out in centred rows, as many to a row as the width holds.
class CoatSwatchRow final : public QWidget {
  Q_OBJECT

 public:
  explicit CoatSwatchRow(QWidget* parent = nullptr);

  void addSwatch(CoatSwatch* swatch);
  const QList<CoatSwatch*>& swatches() const { return swatches_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int perRow(int width) const;

  QList<CoatSwatch*> swatches_;
};

class CoatSegments final : public QWidget {
  Q_OBJECT

 public:
  // onTap gets the index of the option pressed.
  CoatSegments(QStringList labels, std::function<void(int)> onTap, QWidget* parent = nullptr);

  // The option shown as current; -1 for none.
  void setCurrent(int index);
  int current() const { return current_; }
  const QStringList& labels() const { return labels_; }
  // Where option index is drawn.
  QRectF optionRect(int index) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QStringList labels_;
  std::function<void(int)> onTap_;
  int current_ = -1;
};

}  // namespace nolvex
