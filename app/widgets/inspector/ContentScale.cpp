/*
 * Scales fonts for the inspector and provides the control that sets the scale. The scale lives in
 * contentScaleProvider, not in the widget: the three buttons just write to it, and the listener
 * then calls refresh() to update the label. A theme change takes the same path.
 */
#include "widgets/inspector/ContentScale.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <cmath>

#include "core/cells/Container.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/ToolIcon.h"

namespace nolvex {

QFont scaledContentFont(const QFont& base, double scale) {
  QFont scaled = base;
  // A QFont is sized in either pixels or points, and the unit not in use reads as -1. Pixels are
  // whole numbers, so 13 px at 1.1 gives 14.3 and becomes 14; the lower limit of 1 is there
  // because QFont does not accept 0. Point sizes stay fractional.
  if (base.pixelSize() > 0) {
    scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(base.pixelSize() * scale))));
  } else if (base.pointSizeF() > 0) {
    scaled.setPointSizeF(base.pointSizeF() * scale);
  }
  return scaled;
}

QString contentScaleLabel(double scale) {
  // Rounding rather than cutting off matters here: 1.15 * 100 can come out just below 115 in
  // floating point.
  return QStringLiteral("%1%").arg(std::lround(scale * 100));
}

ContentScaleControl::ContentScaleControl(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      minus_(new ToolIcon(container,
                          {.icon = QStringLiteral("remove"),
                           .tooltip = QStringLiteral("Smaller text"),
                           .onTap =
                               [&container] {
                                 // Steps from the scale stored at the time of the click, so
                                 // changes made elsewhere are taken into account.
                                 container.set(contentScaleProvider,
                                               stepContentScale(
                                                   -1, container.read(contentScaleProvider)));
                               }},
                          this)),
      reset_(new QToolButton(this)),
      plus_(new ToolIcon(container,
                         {.icon = QStringLiteral("add"),
                          .tooltip = QStringLiteral("Larger text"),
                          .onTap =
                              [&container] {
                                container.set(contentScaleProvider,
                                              stepContentScale(
                                                  1, container.read(contentScaleProvider)));
                              }},
                         this)) {
  setObjectName(QStringLiteral("InspectorContentScale"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(minus_);
  row->addWidget(reset_);
  row->addWidget(plus_);
  reset_->setAutoRaise(true);
  reset_->setToolTip(QStringLiteral("Reset text size"));
  connect(reset_, &QToolButton::clicked, this,
          [this] { container_.set(contentScaleProvider, 1.0); });
  container_.listen(contentScaleProvider, this, [this](const auto&) { refresh(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { refresh(); });
  refresh();
}

bool ContentScaleControl::labelAccented() const {
  // The comparison is exact and works after a reset, which stores the literal 1.0. A scale of
  // 1.001 would read "100%" and still be accented.
  return container_.read(contentScaleProvider) != 1.0;
}

void ContentScaleControl::refresh() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  reset_->setText(contentScaleLabel(container_.read(contentScaleProvider)));
  const QRgb ink = labelAccented() ? colors.accent : colors.textMuted;
  // HexArgb keeps the alpha value in the colour name: 0xFF3060E0 becomes "#ff3060e0".
  reset_->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }")
                            .arg(QColor::fromRgba(ink).name(QColor::HexArgb)));
}

}  // namespace nolvex
