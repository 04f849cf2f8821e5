#pragma once
// One gap finder offer on the lane area: an add icon and the offered start time; a click takes it.

#include <QAbstractButton>
#include <QRgb>

namespace nolvex {

class GapCandidateChip final : public QAbstractButton {
  Q_OBJECT

 public:
  GapCandidateChip(const QString& label, const QString& toolTip, QWidget* parent = nullptr);

  void setColor(QRgb color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRgb color_ = 0xFF888888;
};

}  // namespace nolvex
