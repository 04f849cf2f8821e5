/*
 * Collects emoji taps into a list and hands the joined code to a callback. Key clicks go through
 * tapKey and the backspace through removeLast; both change sequence_ and then call showSequence,
 * which derives the state of the labels and buttons from sequence_ and working_. submit passes the
 * code on but leaves working_ alone, so the caller brackets its work with setWorking. Colours come
 * from the theme cell, read at paint time by the drawn keys and written into style sheets by
 * applyColors.
 */
#include "widgets/common/EmojiCodePad.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeColors.h"
#include "widgets/common/BusySpinner.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {

namespace {

constexpr int kPadKeySide = 28;
constexpr int kPadKeyGap = 4;
constexpr int kPadKeyEmojiSize = 15;
constexpr int kPadSequenceEmojiSize = 17;
constexpr int kPadSequenceGap = 4;
constexpr int kPadHintSize = 11;
constexpr int kPadSectionGap = 8;
constexpr int kPadBackspaceSide = 24;
constexpr int kPadBackspaceIcon = 18;
constexpr double kPadKeyRadius = 7;
constexpr int kPadSpinnerSide = 16;

// Built from UCS-4 because a code point above U+FFFF, such as 0x1F355, takes two UTF-16 units and
// does not fit one QChar.
QString emojiOf(char32_t codePoint) {
  return QString::fromUcs4(&codePoint, 1);
}

// A framed square key showing one emoji.
class EmojiPadKey final : public QAbstractButton {
 public:
  EmojiPadKey(Container& container, const QString& emoji, QWidget* parent)
      : QAbstractButton(parent), container_(container) {
    setText(emoji);
    setFixedSize(kPadKeySide, kPadKeySide);
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: a mouse click presses the key without moving the keyboard focus to it.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(emoji);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(isDown() || hasFocus() ? colors.accent : colors.border), 1));
    painter.setBrush(QColor::fromRgba(underMouse() ? colors.raised : colors.surface));
    // The 1 px pen is centred on the path, so the half-pixel inset keeps the whole line inside the
    // widget: a 28 px key is framed from 0.5 to 27.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPadKeyRadius,
                            kPadKeyRadius);
    QFont font(kEmojiFamily);
    font.setPixelSize(kPadKeyEmojiSize);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(colors.text));
    painter.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  Container& container_;
};

// The outlined backspace key under the keys.
class EmojiPadBackspace final : public QAbstractButton {
 public:
  EmojiPadBackspace(Container& container, QWidget* parent)
      : QAbstractButton(parent), container_(container) {
    setFixedSize(kPadBackspaceSide, kPadBackspaceSide);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Remove the last emoji"));
    setAccessibleName(QStringLiteral("Remove the last emoji"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    QPainter painter(this);
    // Centres the glyph in the key: (24 - 18) / 2 leaves 3 px on each side.
    const double offset = (kPadBackspaceSide - kPadBackspaceIcon) / 2.0;
    drawIconGlyph(painter, QStringLiteral("backspace"), QPointF(offset, offset), kPadBackspaceIcon,
                  QColor::fromRgba(underMouse() ? colors.text : colors.textSecondary));
  }

 private:
  Container& container_;
};

}  // namespace

// The array is built on the first call and lives until the program ends, so the returned reference
// stays valid. A position in it is also the index that tapKey and keyButton take.
const std::array<QString, EmojiCodePad::kKeyCount>& EmojiCodePad::keys() {
  static const std::array<QString, kKeyCount> padKeys = {
      emojiOf(0x1F355), emojiOf(0x1F3B8), emojiOf(0x1F319), emojiOf(0x1F525), emojiOf(0x1F427),
      emojiOf(0x1F3AF), emojiOf(0x1F335), emojiOf(0x1F984), emojiOf(0x26A1),  emojiOf(0x1F369),
      emojiOf(0x1F388), emojiOf(0x1F422), emojiOf(0x1F30A), emojiOf(0x1F3B2), emojiOf(0x1F340),
      emojiOf(0x1F6F8), emojiOf(0x1FA90), emojiOf(0x1F383), emojiOf(0x1F41D), emojiOf(0x1F344),
      emojiOf(0x1F381), emojiOf(0x1F42C), emojiOf(0x1F308), emojiOf(0x1F951),
  };
  return padKeys;
}

EmojiCodePad::EmojiCodePad(Container& container, const QString& buttonLabel,
                           std::function<void(const QString& code)> onSubmit, QWidget* parent)
    : QWidget(parent),
      container_(container),
      onSubmit_(std::move(onSubmit)),
      sequenceLabel_(new QLabel(this)),
      hint_(new QLabel(QStringLiteral("Tap a sequence above"), this)),
      backspace_(new EmojiPadBackspace(container, this)),
      confirm_(new QPushButton(buttonLabel, this)),
      spinner_(new BusySpinner(container, kPadSpinnerSide,
                               container.read(themeColorsProvider).state().accent, this)) {
  setObjectName(QStringLiteral("EmojiCodePad"));
  installEmojiFallback();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* keysBox = new QWidget(this);
  auto* flow = new FlowLayout(kPadKeyGap, keysBox);
  QSizePolicy wrapping(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The height of the key box depends on its width. At 240 px a row holds 7 keys (7 * 28 + 6 * 4 =
  // 220, an eighth would need 252), so 24 keys take 4 rows and 4 * 28 + 3 * 4 = 124 px.
  wrapping.setHeightForWidth(true);
  keysBox->setSizePolicy(wrapping);
  for (int index = 0; index < kKeyCount; ++index) {
    auto* key = new EmojiPadKey(container, keys()[index], keysBox);
    connect(key, &QAbstractButton::clicked, this, [this, index] { tapKey(index); });
    keyButtons_[index] = key;
    flow->addWidget(key);
  }
  column->addWidget(keysBox);
  column->addSpacing(kPadSectionGap);

  auto* sequenceRow = new QHBoxLayout;
  sequenceRow->setContentsMargins(0, 0, 0, 0);
  sequenceLabel_->setTextFormat(Qt::PlainText);
  sequenceLabel_->setWordWrap(true);
  QFont sequenceFont(kEmojiFamily);
  sequenceFont.setPixelSize(kPadSequenceEmojiSize);
  // The spacing follows each emoji and each zero-width space between two: half the gap each.
  sequenceFont.setLetterSpacing(QFont::AbsoluteSpacing, kPadSequenceGap / 2.0);
  sequenceLabel_->setFont(sequenceFont);
  hint_->setTextFormat(Qt::PlainText);
  QFont hintFont = hint_->font();
  hintFont.setPixelSize(kPadHintSize);
  hint_->setFont(hintFont);
  sequenceRow->addWidget(sequenceLabel_, 1);
  // The label and the hint have the same stretch and share one place in the row, as showSequence
  // shows one of them at a time.
  sequenceRow->addWidget(hint_, 1);
  sequenceRow->addWidget(backspace_, 0, Qt::AlignVCenter);
  connect(backspace_, &QAbstractButton::clicked, this, &EmojiCodePad::removeLast);
  column->addLayout(sequenceRow);
  column->addSpacing(kPadSectionGap);

  confirm_->setCursor(Qt::PointingHandCursor);
  QFont confirmFont = confirm_->font();
  confirmFont.setWeight(QFont::DemiBold);
  confirm_->setFont(confirmFont);
  connect(confirm_, &QPushButton::clicked, this, &EmojiCodePad::submit);
  // Hidden explicitly, as a child that was never hidden would appear together with the pad.
  spinner_->hide();
  auto* confirmRow = new QHBoxLayout;
  confirmRow->setContentsMargins(0, 0, 0, 0);
  confirmRow->addStretch(1);
  confirmRow->addWidget(spinner_, 0, Qt::AlignVCenter);
  confirmRow->addWidget(confirm_);
  column->addLayout(confirmRow);

  applyColors();
  container_.listen(themeColorsProvider, this, [this](const auto&) { applyColors(); });
  // Brings the widgets in line with the empty sequence: hint shown, backspace hidden, confirm
  // disabled.
  showSequence();
}

QAbstractButton* EmojiCodePad::backspaceButton() const {
  return backspace_;
}

// An index outside the pad is ignored. The same emoji may be tapped repeatedly and each tap
// counts; working_ holds back submit, not the keys.
void EmojiCodePad::tapKey(int index) {
  if (index < 0 || index >= kKeyCount) return;
  sequence_.append(keys()[index]);
  showSequence();
}

void EmojiCodePad::removeLast() {
  if (sequence_.isEmpty()) return;
  // Each emoji is an entry of its own, so this takes off a whole emoji and not half of a surrogate
  // pair. The check above is needed because removeLast must not be called on an empty list.
  sequence_.removeLast();
  showSequence();
}

void EmojiCodePad::submit() {
  // The checks repeat what the disabled button already enforces because submit is public and can
  // be called without it. Calling an empty std::function would throw, hence the last one.
  if (working_ || sequence_.size() < kShortestCode || !onSubmit_) return;
  // The caller may drop this pad while it handles the code.
  const auto onSubmit = onSubmit_;
  // code() joins the emoji into a new string without the zero-width spaces of the label, so the
  // callback gets the bare code and its argument does not depend on the pad staying alive.
  onSubmit(code());
}

void EmojiCodePad::setWorking(bool working) {
  if (working == working_) return;
  // Set before showSequence, which reads it to switch the confirm button off and, once the work is
  // over, on again if the sequence is long enough.
  working_ = working;
  spinner_->setVisible(working);
  showSequence();
}

void EmojiCodePad::showSequence() {
  const bool empty = sequence_.isEmpty();
  // A zero-width space between emoji lets a long sequence wrap.
  sequenceLabel_->setText(sequence_.join(QChar(0x200B)));
  sequenceLabel_->setVisible(!empty);
  hint_->setVisible(empty);
  backspace_->setVisible(!empty);
  // With two emoji the button stays off and the third turns it on, unless a code is being worked
  // out.
  confirm_->setEnabled(!working_ && sequence_.size() >= kShortestCode);
}

// Style sheets hold the colours as text and must be written again on a theme change; the drawn
// keys read the theme in paintEvent and need only the repaint.
void EmojiCodePad::applyColors() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // HexArgb puts the alpha first (#AARRGGBB), the order Qt style sheets read, so translucent theme
  // colours keep their alpha.
  const auto css = [](QRgb rgb) { return QColor::fromRgba(rgb).name(QColor::HexArgb); };
  hint_->setStyleSheet(QStringLiteral("color: %1;").arg(css(colors.textMuted)));
  sequenceLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(css(colors.text)));
  QColor disabled = QColor::fromRgba(colors.textMuted);
  // Replaces the theme colour's own alpha instead of scaling it.
  disabled.setAlphaF(0.6);
  confirm_->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                     "padding: 6px 10px; border-radius: 8px; } "
                     "QPushButton:hover { background: %2; } "
                     "QPushButton:disabled { color: %3; }")
          .arg(css(colors.accent), css(colors.raised), disabled.name(QColor::HexArgb)));
  update();
}

}  // namespace nolvex
