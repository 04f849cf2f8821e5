/*
 * Presents the knowledge graph sheet as a modal layer. The constructor nests the sheet in a
 * painted panel, turns the sheet's close request into the layer's dismissal and opens with the
 * filter field. The panel paints the rounded background and masks its child to fit inside the
 * border, so the sheet draws no corners itself. card() and placeCard() hand the panel and its
 * geometry to the base class.
 */
#include "widgets/palette/LinkGraphOverlay.h"

#include <QGraphicsDropShadowEffect>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/palette/GraphSheetStyle.h"
#include "widgets/palette/LinkGraphSheet.h"

namespace nolvex {
namespace {

// The rounded raised panel the sheet sits in; its children are clipped to the rounded shape.
class LinkGraphPanel final : public QWidget {
 public:
  LinkGraphPanel(const TarpinColors& colors, QWidget* parent) : QWidget(parent), colors_(colors) {
    setObjectName(QStringLiteral("LinkGraphPanel"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, qRound(255 * GraphSheetStyle::kShadowOpacity)));
    shadow->setOffset(0, GraphSheetStyle::kShadowOffsetY);
    shadow->setBlurRadius(GraphSheetStyle::kShadowBlur);
    setGraphicsEffect(shadow);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(colors_.border), 1));
    painter.setBrush(QColor::fromRgba(colors_.raised));
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke on one
    // pixel row inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                            GraphSheetStyle::kPanelRadius, GraphSheetStyle::kPanelRadius);
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (QWidget* inner = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      QPainterPath path;
      // The layout's 1-pixel margins leave the child 2 pixels smaller each way, and the radius
      // shrinks by 1 to follow the inside of the border.
      path.addRoundedRect(QRectF(0, 0, width() - 2, height() - 2),
                          GraphSheetStyle::kPanelRadius - 1, GraphSheetStyle::kPanelRadius - 1);
      inner->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
  }

 private:
  TarpinColors colors_;
};

}  // namespace

LinkGraphOverlay::LinkGraphOverlay(Container& container, QWidget* over)
    : ModalLayer(over, GraphSheetStyle::kBackdropOpacity) {
  setObjectName(QStringLiteral("LinkGraphOverlay"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  panel_ = new LinkGraphPanel(colors, this);
  sheet_ = new LinkGraphSheet(container, panel_);
  auto* layout = new QVBoxLayout(panel_);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addWidget(sheet_);
  connect(sheet_, &LinkGraphSheet::closeRequested, this, &ModalLayer::dismiss);
  open(sheet_->filterEdit());
}

QWidget* LinkGraphOverlay::card() const {
  return panel_;
}

void LinkGraphOverlay::placeCard() {
  using namespace GraphSheetStyle;
  const int boxWidth = std::min(kBoxMaxWidth, width());
  const int boxHeight = std::min(kBoxMaxHeight, height());
  // Clamping at 0 avoids a negative size in a window smaller than the two margins. The height also
  // stops at the panel's size hint, and the remainder is split evenly: 600 wide in a 1000-wide
  // window starts at x = 200.
  const int panelWidth = std::max(0, boxWidth - 2 * kBoxMargin);
  const int panelHeight =
      std::max(0, std::min(boxHeight - 2 * kBoxMargin, panel_->sizeHint().height()));
  panel_->setGeometry((width() - panelWidth) / 2, (height() - panelHeight) / 2, panelWidth,
                      panelHeight);
}

}  // namespace nolvex
