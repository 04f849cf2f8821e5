#pragma once
// The plain-text labels of the quick sheets: a line in a size, weight and colour, cut with an
// ellipsis when it does not fit, and the spaced capitals of a section label.

#include <QFont>
#include <QLabel>
#include <QRgb>

namespace nolvex {

// A one-line label that cuts its text with an ellipsis at its width; the full text stays in
// fullText().
class SheetLine final : public QLabel {
  Q_OBJECT

 public:
  SheetLine(const QString& text, int pixelSize, QFont::Weight weight, QRgb color,
            QWidget* parent = nullptr);

  const QString& fullText() const { return full_; }
  void setFullText(const QString& text);
  void setColor(QRgb color);
  void setStruckOut(bool struck);
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  QString full_;
};

// A section label in spaced capitals, shown as given.
SheetLine* sheetSectionLabel(const QString& text, QRgb color, QWidget* parent);

// The title shown for a task: its title trimmed, or the fallback when that is empty.
QString sheetTaskTitle(const QString& title, const QString& fallback);

}  // namespace nolvex
