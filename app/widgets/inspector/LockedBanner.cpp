/*
 * Draws the banner of a locked task: an icon, a wrapped message and up to two text actions on a
 * rounded box. The widgets are created once, and showBanner then refills them for each case and
 * stores the callbacks that the two buttons call through. Icon, actions and box read their colours
 * while painting; the message is a QLabel and gets its colour through its palette, which is
 * renewed on each theme change.
 */
#include "widgets/inspector/LockedBanner.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/InspectorStyle.h"

namespace nolvex {

namespace {

// Keeps the family of the base font and replaces its size and weight.
QFont bannerFont(const QFont& base, int weight) {
  QFont font = base;
  font.setPixelSize(InspectorStyle::kBannerTextSize);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// The banner's leading icon.
class BannerIcon final : public QWidget {
 public:
  BannerIcon(Container& container, const QString& name, QWidget* parent)
      : QWidget(parent), container_(container), name_(name) {
    setFixedSize(InspectorStyle::kBannerIconSize, InspectorStyle::kBannerIconSize);
    // Mouse events pass through the icon to the banner beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setName(const QString& name) {
    name_ = name;
    update();
  }

 protected:
  // The colour is read at each paint, so a repaint is enough to pick up a new theme.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    drawIconGlyph(painter, name_, QPointF(0, 0), InspectorStyle::kBannerIconSize,
                  QColor::fromRgba(container_.read(themeColorsProvider).state().textSecondary));
  }

 private:
  Container& container_;
  QString name_;
};

}  // namespace

BannerAction::BannerAction(Container& container, QString icon, const QString& label,
                           std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), container_(container), icon_(std::move(icon)) {
  setText(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  // Set on the button itself, because sizeHint measures with font() and paintEvent draws with it.
  setFont(bannerFont(font(), QFont::DemiBold));
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    // Calling an empty std::function throws, so a missing action is skipped.
    if (onTap) onTap();
  });
}

// Must allow for the same icon and gap that paintEvent uses. With a 16 px icon, a gap of 4 and a
// label 50 px wide and 15 px high, the hint would be 16 + 4 + 50 + 2 = 72 wide and 16 + 4 = 20
// high.
QSize BannerAction::sizeHint() const {
  const QFontMetrics metrics(font());
  return {InspectorStyle::kBannerActionIconSize + InspectorStyle::kBannerActionGap +
              metrics.horizontalAdvance(text()) + 2,
          std::max(InspectorStyle::kBannerActionIconSize, metrics.height()) + 4};
}

void BannerAction::paintEvent(QPaintEvent*) {
  const QColor ink = QColor::fromRgba(container_.read(themeColorsProvider).state().accent2);
  QPainter painter(this);
  // Divided as a double, so an odd remainder keeps its half: a height of 21 and a 16 px icon give
  // 2.5.
  const double iconTop = (height() - InspectorStyle::kBannerActionIconSize) / 2.0;
  drawIconGlyph(painter, icon_, QPointF(0, iconTop), InspectorStyle::kBannerActionIconSize, ink);
  painter.setFont(font());
  painter.setPen(ink);
  const int textLeft = InspectorStyle::kBannerActionIconSize + InspectorStyle::kBannerActionGap;
  painter.drawText(QRect(textLeft, 0, width() - textLeft, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
}

LockedBanner::LockedBanner(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), message_(new QLabel(this)) {
  setObjectName(QStringLiteral("LockedBanner"));
  iconView_ = new BannerIcon(container, QString(), this);
  auto* row = new QHBoxLayout(this);
  // The painted box is inset from the widget's edge by the margin, so the content needs margin
  // plus padding to keep its distance from the border.
  row->setContentsMargins(InspectorStyle::kBannerMarginH + InspectorStyle::kBannerPaddingH,
                          InspectorStyle::kBannerMarginV + InspectorStyle::kBannerPaddingV,
                          InspectorStyle::kBannerMarginH + InspectorStyle::kBannerPaddingH,
                          InspectorStyle::kBannerMarginV + InspectorStyle::kBannerPaddingV);
  row->setSpacing(InspectorStyle::kBannerSpacing);
  row->addWidget(iconView_, 0, Qt::AlignVCenter);
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->setFont(bannerFont(message_->font(), QFont::Normal));
  row->addWidget(message_, 1);
  // The buttons call through the members instead of owning an action, so showBanner can exchange
  // the callbacks without reconnecting anything.
  doItAgain_ = new BannerAction(container, QStringLiteral("replay"), QStringLiteral("Do it again"),
                                [this] {
                                  if (onDoItAgain_) onDoItAgain_();
                                },
                                this);
  edit_ = new BannerAction(container, QStringLiteral("edit"), QStringLiteral("Edit"),
                           [this] {
                             if (onEdit_) onEdit_();
                           },
                           this);
  row->addWidget(doItAgain_);
  row->addWidget(edit_);
  applyColors();
  container_.listen(themeColorsProvider, this, [this](const auto&) { applyColors(); });
}

void LockedBanner::showBanner(const LockBanner& banner, std::function<void()> onEdit,
                        std::function<void()> onDoItAgain) {
  iconName_ = banner.icon;
  // The cast holds because the constructor stores a BannerIcon in iconView_.
  static_cast<BannerIcon*>(iconView_)->setName(iconName_);
  if (message_->text() != banner.message) message_->setText(banner.message);
  // Each call overwrites both callbacks, with an empty function where the banner does not offer
  // the action, so nothing from the previous case can still run.
  onEdit_ = banner.offersEdit ? std::move(onEdit) : std::function<void()>();
  onDoItAgain_ = banner.offersDoItAgain ? std::move(onDoItAgain) : std::function<void()>();
  // Visibility follows the stored function, so an action that is offered but comes with an empty
  // callback stays hidden too.
  edit_->setVisible(static_cast<bool>(onEdit_));
  doItAgain_->setVisible(static_cast<bool>(onDoItAgain_));
  show();
}

QString LockedBanner::message() const {
  return message_->text();
}

// Runs at construction and on each theme change. The palette serves the message label, and
// update() repaints the box.
void LockedBanner::applyColors() {
  QPalette palette = message_->palette();
  palette.setColor(QPalette::WindowText,
                   QColor::fromRgba(container_.read(themeColorsProvider).state().textSecondary));
  message_->setPalette(palette);
  update();
}

void LockedBanner::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(colors.hairline), 1));
  painter.setBrush(QColor::fromRgba(colors.raised));
  // A 1 px pen is centred on its path, so the extra half pixel puts the line on whole pixels. With
  // a width of 300 and a margin of 12 the path runs from 12.5 to 287.5, and the border fills the
  // columns 12 and 287.
  const QRectF box = QRectF(rect()).adjusted(
      InspectorStyle::kBannerMarginH + 0.5, InspectorStyle::kBannerMarginV + 0.5,
      -InspectorStyle::kBannerMarginH - 0.5, -InspectorStyle::kBannerMarginV - 0.5);
  painter.drawRoundedRect(box, InspectorStyle::kBannerRadius, InspectorStyle::kBannerRadius);
}

}  // namespace nolvex
