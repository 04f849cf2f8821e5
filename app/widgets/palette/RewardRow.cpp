/*
 * Lays out one reward as a line with its name, its price and two hand-painted buttons, whose
 * clicks call the functions given to the constructor with the row's own copy of the reward. The
 * row changes neither the balance nor the list itself. Whether the reward is affordable is settled
 * at construction and has no setter, so a new balance needs a new row. Both functions must have a
 * target, since calling an empty std::function throws.
 */
#include "widgets/palette/RewardRow.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

#include "theme/ColorMath.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/RewardsSheetStyle.h"
#include "widgets/palette/SheetText.h"

namespace nolvex {
namespace {

// "Redeem": accent text on an accent tint while the balance covers the price, otherwise faint
// text in a plain border that does nothing.
class RewardRedeemButton final : public QAbstractButton {
 public:
  RewardRedeemButton(bool affordable, const TarpinColors& colors, QWidget* parent)
      : QAbstractButton(parent), colors_(colors) {
    setText(QStringLiteral("Redeem"));
    // A disabled button emits no clicked(), so this is what keeps the redeem function from running
    // while the price is not covered.
    setEnabled(affordable);
    setCursor(affordable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont face = font();
    face.setPixelSize(RewardsSheetStyle::kRedeemPx);
    face.setWeight(QFont::DemiBold);
    setFont(face);
  }

  QSize sizeHint() const override {
    using namespace RewardsSheetStyle;
    // The padding counts on both sides: a text 44 px wide gives 44 + 2 * 10 = 64 px, at a fixed
    // height of 24.
    return QSize(QFontMetrics(font()).horizontalAdvance(text()) + 2 * kRedeemPadX,
                 kRedeemHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    using namespace RewardsSheetStyle;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A 1 px pen is centred on its path, so the half-pixel inset puts the border on whole pixels
    // and keeps it inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isEnabled()) {
      // The tint deepens with use: 0.18 at rest, 0.27 under the pointer and 0.36 while pressed.
      // Pressed is tested first because the pointer is usually over the button then too.
      const double tint = kRedeemTintAlpha * (isDown() ? 2.0 : (underMouse() ? 1.5 : 1.0));
      painter.setBrush(withAlphaF(colors_.accent, tint));
      painter.setPen(QPen(withAlphaF(colors_.accent, kRedeemBorderAlpha), 1));
    } else {
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(QColor::fromRgba(colors_.border), 1));
    }
    painter.drawRoundedRect(box, kRedeemRadius, kRedeemRadius);
    painter.setPen(QColor::fromRgba(isEnabled() ? colors_.accent : colors_.textMuted));
    painter.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  TarpinColors colors_;
};

// The small faint × of a row.
class RewardRemoveButton final : public QAbstractButton {
 public:
  RewardRemoveButton(const TarpinColors& colors, QWidget* parent)
      : QAbstractButton(parent), colors_(colors) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("Remove"));
    setFixedSize(RewardsSheetStyle::kRemoveSide, RewardsSheetStyle::kRemoveSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRgb ink = underMouse() ? colors_.textSecondary : colors_.textMuted;
    ThemedIcon::paintGlyph(painter, rect(), QStringLiteral("close"),
                           RewardsSheetStyle::kRemoveGlyphPx, QColor::fromRgba(ink));
  }

 private:
  TarpinColors colors_;
};

}  // namespace

RewardRow::RewardRow(Reward reward, bool affordable, const TarpinColors& colors,
                     std::function<void(const Reward&)> redeem,
                     std::function<void(const Reward&)> remove, QWidget* parent)
    : QWidget(parent), reward_(std::move(reward)), affordable_(affordable) {
  using namespace RewardsSheetStyle;
  setObjectName(QStringLiteral("RewardRow"));
  auto* line = new QHBoxLayout(this);
  // The right margin is 16 - 4 = 12 px, as the 22 px box of the remove button is already wider
  // than its 15 px glyph.
  line->setContentsMargins(kPadX, kRowPadY, kPadX - 4, kRowPadY);
  line->setSpacing(kRowSpacing);
  // The parameter was moved into reward_ in the initialiser list, so the body reads the member
  // only.
  auto* name = new SheetLine(reward_.name, kNamePx, QFont::Normal, colors.text, this);
  name->setObjectName(QStringLiteral("RewardName"));
  // The name alone stretches, which pushes the price and the buttons to the right edge.
  line->addWidget(name, 1);
  cost_ = new TabularLabel(this);
  QFont small = cost_->font();
  small.setPixelSize(kCostPx);
  cost_->setLabelFont(small);
  cost_->setColor(QColor::fromRgba(colors.textMuted));
  cost_->setText(QString::number(reward_.cost));
  line->addWidget(cost_);
  redeem_ = new RewardRedeemButton(affordable_, colors, this);
  line->addWidget(redeem_);
  remove_ = new RewardRemoveButton(colors, this);
  line->addWidget(remove_);
  // The callee gets a reference into this row, so the row must stay alive until the function
  // returns, even if the call leads to the rows being rebuilt.
  connect(redeem_, &QAbstractButton::clicked, this,
          [this, redeem = std::move(redeem)] { redeem(reward_); });
  connect(remove_, &QAbstractButton::clicked, this,
          [this, remove = std::move(remove)] { remove(reward_); });
}

QString RewardRow::costText() const {
  return cost_->text();
}

}  // namespace nolvex
