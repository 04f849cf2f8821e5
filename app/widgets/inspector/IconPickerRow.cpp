/*
 * Shows a task's icon text and lets the user change it. A click on the row opens the dialog in a
 * modal layer over the window; the dialog signals raw text or a cancel, and pickIcon turns those
 * into one optional answer. An answer of none leaves the icon alone, while an empty text clears
 * it, and that difference is carried through to applyAnswer. Clamping happens after the dialog has
 * answered, so what the store callback gets does not depend on the field's validator.
 */
#include "widgets/inspector/IconPickerRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/inspector/IconText.h"
#include "theme/ThemeColors.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/GraphemeLimit.h"

namespace nolvex {

namespace {

constexpr QSize kIconDialogSize{320, 230};
constexpr int kIconLinePx = 12;

// The icon an answer stores: blanks mean none, a longer text keeps its first three characters.
std::optional<QString> iconFromAnswer(const QString& answer) {
  // An empty result becomes none rather than an empty string, so the callback sees a single form
  // of "no icon".
  const QString clamped = clampIcon(answer);
  return clamped.isEmpty() ? std::nullopt : std::optional<QString>(clamped);
}

}  // namespace

IconPickerDialog::IconPickerDialog(Container& container, const QString& icon, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("IconPickerDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(DialogMetrics::kPadding, DialogMetrics::kPadding,
                             DialogMetrics::kPadding, DialogMetrics::kPadding);
  column->setSpacing(DialogMetrics::kHeaderGap);
  column->addWidget(
      dialogText(QStringLiteral("Icon"), DialogMetrics::kTitlePx, colors.text, this, QFont::Bold));
  field_ = new QLineEdit(icon, this);
  field_->setObjectName(QStringLiteral("IconPickerField"));
  field_->setAlignment(Qt::AlignCenter);
  field_->setPlaceholderText(QString::fromUtf8("\U0001F642 or ABC"));
  // The limit counts graphemes, not QChars: U+1F642 is two QChars but one grapheme, so the field's
  // own maxLength would count it twice.
  field_->setValidator(new GraphemeLimit(kIconGraphemeLimit, field_));
  QFont big = field_->font();
  big.setPixelSize(kFieldFontPx);
  field_->setFont(big);
  column->addWidget(field_);
  line_ = dialogText(QStringLiteral("One emoji, or up to three letters"), kIconLinePx,
                     colors.textMuted, this);
  line_->setAlignment(Qt::AlignCenter);
  column->addWidget(line_);
  column->addStretch(1);
  auto* buttons = new QHBoxLayout;
  // With no icon there is nothing to clear, so clear_ stays null and users of clearButton() must
  // check it. Clear answers with an empty text, which is still an answer and so differs from a
  // cancel.
  if (!icon.isEmpty()) {
    clear_ = dialogButton(QStringLiteral("Clear"), DialogButtonKind::Danger, colors, this);
    buttons->addWidget(clear_);
    connect(clear_, &QPushButton::clicked, this, [this] { emit answered(QString()); });
  }
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  set_ = dialogButton(QStringLiteral("Set"), DialogButtonKind::Accent, colors, this);
  buttons->addWidget(cancel_);
  buttons->addWidget(set_);
  column->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, &IconPickerDialog::cancelled);
  connect(set_, &QPushButton::clicked, this, [this] { emit answered(field_->text()); });
  // Enter gives the same answer as Set, except that QLineEdit sends returnPressed only while its
  // validator accepts the text.
  connect(field_, &QLineEdit::returnPressed, this, [this] { emit answered(field_->text()); });
  // Focus given to the dialog itself lands in the field, so typing can start at once.
  setFocusProxy(field_);
}

void pickIcon(Container& container, QWidget* over, const QString& icon,
              std::function<void(std::optional<QString>)> answer) {
  const auto reply = answerOnce<std::optional<QString>>(std::move(answer));
  // With no widget to open over, the caller still gets its answer, none, before this function
  // returns.
  if (!over) {
    reply(std::nullopt);
    return;
  }
  auto* dialog = new IconPickerDialog(container, icon);
  auto* layer = new DialogLayer(container, over, dialog, kIconDialogSize);
  dialog->field()->setFocus();
  // The text is replied before the layer is dismissed. The finished signal then brings a none,
  // which is dropped because one answer has already been given; in the other order the none could
  // arrive first and the chosen icon would be lost.
  QObject::connect(dialog, &IconPickerDialog::answered, layer, [reply, layer](QString text) {
    reply(text);
    layer->dismiss();
  });
  // A cancel gives no answer of its own: it dismisses the layer and leaves the none to the
  // finished handler below.
  QObject::connect(dialog, &IconPickerDialog::cancelled, layer, [layer] { layer->dismiss(); });
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
}

IconPickerRow::IconPickerRow(Container& container, SetIcon setIcon, QWidget* parent)
    : QAbstractButton(parent), container_(container), setIcon_(std::move(setIcon)) {
  setObjectName(QStringLiteral("IconPickerRow"));
  setFixedSize(kDiameter, kDiameter);
  setCursor(Qt::PointingHandCursor);
  // Matches the empty icon_ of a new row, so a first showIcon with no icon has nothing left to do.
  setToolTip(QStringLiteral("Set an icon"));
  connect(this, &QAbstractButton::clicked, this, [this] {
    // The store action is kept apart from the button: the header may be rebuilt meanwhile.
    pickIcon(container_, window(), icon_,
             [alive = QPointer<IconPickerRow>(this),
              setIcon = setIcon_](const std::optional<QString>& answer) {
               if (alive) {
                 alive->applyAnswer(answer);
               } else if (answer && setIcon) {
                 setIcon(iconFromAnswer(*answer));
               }
             });
  });
}

// None comes from a cancel and changes neither store nor button. Otherwise the new icon is drawn
// right after the callback, without waiting for the stored row to be shown again.
void IconPickerRow::applyAnswer(const std::optional<QString>& answer) {
  if (!answer) return;
  const std::optional<QString> icon = iconFromAnswer(*answer);
  if (setIcon_) setIcon_(icon);
  showIcon(icon);
}

void IconPickerRow::showIcon(const std::optional<QString>& icon) {
  const QString shown = icon.value_or(QString());
  // The header calls this on each refresh, so an unchanged icon returns before a repaint is asked
  // for. None and an empty string are the same here.
  if (shown == icon_ && !toolTip().isEmpty()) return;
  icon_ = shown;
  setToolTip(icon_.isEmpty() ? QStringLiteral("Set an icon") : QStringLiteral("Change icon"));
  update();
}

int IconPickerRow::iconPixelSize() const { return iconFontSize(icon_); }

QSize IconPickerRow::sizeHint() const { return {kDiameter, kDiameter}; }

void IconPickerRow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colors.hairline));
    // One pixel in from each edge gives a 28 px circle in the 30 px button, leaving room for the
    // smoothed rim.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  if (icon_.isEmpty()) {
    // Centres the 18 px smiley: (30 - 18) / 2.0 leaves 6 px on each side.
    const QPointF topLeft((width() - kSmileySize) / 2.0, (height() - kSmileySize) / 2.0);
    drawIconGlyph(painter, QStringLiteral("sentiment_satisfied_alt"), topLeft, kSmileySize,
                  QColor::fromRgba(colors.textMuted));
    return;
  }
  QFont font = painter.font();
  font.setPixelSize(iconPixelSize());
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(rect(), Qt::AlignCenter, icon_);
}

}  // namespace nolvex
