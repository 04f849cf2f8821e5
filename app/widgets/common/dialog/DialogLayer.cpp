/*
 * Puts a dialog's content into a painted, rounded card and gives that card to the modal layer this
 * class derives from. Geometry goes through placeCard, which fits the wanted size to the window
 * and then clips the content to the corners the card is painted with. Code inside a dialog reaches
 * its layer by walking up its parents with of.
 */
#include "widgets/common/dialog/DialogLayer.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/UsableHeight.h"
#include "widgets/common/dialog/DialogMetrics.h"

namespace nolvex {
namespace {

// The rounded card in the raised colour, with a hairline border.
class DialogCard final : public QWidget {
 public:
  // The colours are copied, so an open card keeps the ones it was built with. The layout makes the
  // content a child of the card and, having no margins, lets it fill the card whole.
  DialogCard(const TarpinColors& colors, QWidget* content, QWidget* parent)
      : QWidget(parent), colors_(colors) {
    setObjectName(QStringLiteral("DialogCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(colors_.hairline), 1));
    painter.setBrush(QColor::fromRgba(colors_.raised));
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole line inside the
    // widget: at a width of 400 the right edge runs at 399.5 and covers 399 to 400.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                            DialogMetrics::kCardRadius, DialogMetrics::kCardRadius);
  }

 private:
  TarpinColors colors_;
};

}  // namespace

DialogLayer::DialogLayer(Container& container, QWidget* over, QWidget* content, QSize size,
                         double maxHeightShare)
    : ModalLayer(over, DialogMetrics::kBackdropOpacity),
      card_(new DialogCard(container.read(themeColorsProvider).state(), content, this)),
      content_(content),
      size_(size),
      maxHeightShare_(maxHeightShare) {
  setObjectName(QStringLiteral("DialogLayer"));
  // Comes after the initialisers, so card and placeCard find their members set if the base class
  // calls them from here.
  open(content);
}

// The search starts at the widget's parent, and the nearest layer decides: if that one is closing
// the answer is null, not a dialog further up.
DialogLayer* DialogLayer::of(const QWidget* widget) {
  for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (auto* layer = qobject_cast<DialogLayer*>(w)) return layer->isClosing() ? nullptr : layer;
  }
  return nullptr;
}

void DialogLayer::placeCard() {
  // The card stays clear of an on-screen keyboard.
  const int usable = std::min(height(), static_cast<int>(usableHeight(*this)));
  // With 600 px usable and a share of 0.85 the limit is min(510, 576) = 510; with a share of 1.0
  // the margins decide and it is 576.
  const int maxHeight = std::min(static_cast<int>(usable * maxHeightShare_),
                                 usable - 2 * DialogMetrics::kWindowMargin);
  const QSize card(std::min(size_.width(), width() - 2 * DialogMetrics::kWindowMargin),
                   std::min(size_.height(), maxHeight));
  // A window under 24 px wide would give a negative width, which expandedTo raises to 1.
  card_->setGeometry(QRect(QPoint((width() - card.width()) / 2, (height() - card.height()) / 2),
                           card.expandedTo(QSize(1, 1))));
  // A child paints over its parent's rounded corners, so the content needs a mask of its own,
  // rebuilt for each new card size.
  QPainterPath path;
  path.addRoundedRect(QRectF(card_->rect()), DialogMetrics::kCardRadius,
                      DialogMetrics::kCardRadius);
  content_->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace nolvex
