#pragma once
// A widget that shows one TeX formula drawn by the math renderer, exactly as large as it is.

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>

#include "utils/math/MathLayout.h"

namespace nolvex {

namespace math {
struct RenderedMath;
}

class MathView : public QWidget {
 public:
  explicit MathView(QWidget* parent = nullptr);
  ~MathView() override;

  // Shows `source` at an em of `pixelSize` in `colour`; answers whether it parsed. A source that
  // does not parse shows nothing and takes no room.
  bool setFormula(const QString& source, double pixelSize, const QColor& colour,
                  math::MathStyle style = math::MathStyle::display);
  bool parsed() const;
  const QString& source() const { return source_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const math::RenderedMath& renderedAt(double ratio);

  QString source_;
  double pixelSize_ = 17;
  QColor colour_;
  math::MathStyle style_ = math::MathStyle::display;
  std::shared_ptr<const math::RenderedMath> rendered_;
};

}  // namespace nolvex
