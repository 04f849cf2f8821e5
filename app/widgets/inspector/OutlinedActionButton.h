#pragma once
// The outlined full-width action of the inspector's small sections: an icon glyph and a label in
// a rounded frame, 32 pixels high.

#include <QAbstractButton>
#include <functional>

namespace nolvex {

class Container;

class OutlinedActionButton final : public QAbstractButton {
  Q_OBJECT

 public:
  OutlinedActionButton(Container& container, QString glyph, const QString& label,
                       std::function<void()> action, QWidget* parent = nullptr);

  const QString& glyph() const { return glyph_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString glyph_;
};

}  // namespace nolvex
