/*
 * Takes the place of a sealed task's content and asks for its emoji code. The pad hands a finished
 * code to submit(), which passes it with the current row_ to tryUnseal and gets an answer back
 * through a callback. A wrong code or a waiting time ends in the error label. A match changes
 * nothing in this view: the panel watches the opened state and reacts to it, possibly by deleting
 * the view.
 */
#include "widgets/inspector/SealedTaskView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/inspector/InspectorPageWrites.h"
#include "theme/ThemeColors.h"
#include "widgets/common/EmojiCodePad.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/InspectorStyle.h"

namespace nolvex {

namespace {

// The large lock over the title.
class SealedLockIcon final : public QWidget {
 public:
  SealedLockIcon(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
    setFixedSize(InspectorStyle::kSealedIconSize, InspectorStyle::kSealedIconSize);
  }

 protected:
  // The colour is read on each paint, so the lock takes the current theme whenever it is
  // repainted.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    drawIconGlyph(painter, QStringLiteral("lock"), QPointF(0, 0), InspectorStyle::kSealedIconSize,
                  QColor::fromRgba(container_.read(themeColorsProvider).state().textSecondary));
  }

 private:
  Container& container_;
};

// Makes a centred, wrapping label. Plain text format keeps any markup in the text from being
// interpreted. The weight comes in as an int and needs the cast, since QFont takes its enum.
QLabel* sealedLabel(const QString& text, int size, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(size);
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
  return label;
}

}  // namespace

SealedTaskView::SealedTaskView(Container& container, const TaskBlock& row, QWidget* parent)
    : QWidget(parent), container_(container), row_(row) {
  setObjectName(QStringLiteral("SealedTaskView"));
  auto* outer = new QVBoxLayout(this);
  outer->addStretch(1);
  auto* box = new QWidget(this);
  // At most 280 wide, and that wide where the panel allows, so the keys wrap into even rows.
  box->setMaximumWidth(InspectorStyle::kSealedMaxWidth);
  // Taking the smaller of the two keeps the minimum from passing the maximum if the style's width
  // is ever set below 240.
  box->setMinimumWidth(std::min(InspectorStyle::kSealedMaxWidth, 240));
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(InspectorStyle::kSealedSpacing);
  column->addWidget(new SealedLockIcon(container, box), 0, Qt::AlignHCenter);
  title_ = sealedLabel(QStringLiteral("Sealed"), InspectorStyle::kSealedTitleSize, QFont::Bold, box);
  prompt_ = sealedLabel(QStringLiteral("Enter the emoji code to view this task."),
                        InspectorStyle::kSealedTextSize, QFont::Normal, box);
  pad_ = new EmojiCodePad(container, QStringLiteral("Unseal"),
                          [this](const QString& code) { submit(code); }, box);
  error_ = sealedLabel(QString(), InspectorStyle::kSealedTextSize, QFont::DemiBold, box);
  error_->setObjectName(QStringLiteral("SealedError"));
  // A hidden label takes no room in the column, and errorText() relies on this flag to report that
  // there is no error.
  error_->hide();
  column->addWidget(title_);
  column->addWidget(prompt_);
  column->addWidget(pad_);
  column->addWidget(error_);
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  // The heavy stretch gives the box nearly all the width until it reaches its maximum, and the
  // side stretches then share the rest: of 600 with a maximum of 280, each side gets 160.
  centred->addWidget(box, 100);
  centred->addStretch(1);
  outer->addLayout(centred);
  outer->addStretch(1);
  // Needs all three labels to exist, so it runs after they are made; later theme changes come
  // through the listener.
  applyColors();
  container_.listen(themeColorsProvider, this, [this](const auto&) { applyColors(); });
}

// isHidden() looks only at the label's own flag. isVisible() would also be false while a parent is
// not shown, and an existing error would then be reported as none.
QString SealedTaskView::errorText() const {
  return error_->isHidden() ? QString() : error_->text();
}

// Marks the pad as working until the answer comes. An error from an earlier try stays on screen
// meanwhile.
void SealedTaskView::submit(const QString& code) {
  pad_->setWorking(true);
  const QPointer<SealedTaskView> alive(this);
  tryUnseal(container_, row_, code, this, [alive](SealAnswer answer) {
    // A match changes the cell the panel watches, and the panel may drop this view at once.
    if (!alive) return;
    // Done for every answer, ahead of the early return, so that the pad does not stay in its
    // working state.
    alive->pad_->setWorking(false);
    // Neither of these is a failed code, so the error label is left as it was.
    if (answer == SealAnswer::opened || answer == SealAnswer::busy) return;
    alive->error_->setText(answer == SealAnswer::waiting
                               ? QStringLiteral("Too many tries — wait a moment")
                               : QStringLiteral("That's not the code"));
    alive->error_->show();
  });
}

void SealedTaskView::applyColors() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // Writes the colour with its alpha first, the form Qt style sheets read: 0xFF102030 becomes
  // "#ff102030". The default name() would drop the alpha.
  const auto css = [](QRgb rgb) { return QColor::fromRgba(rgb).name(QColor::HexArgb); };
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(css(colors.text)));
  prompt_->setStyleSheet(QStringLiteral("color: %1;").arg(css(colors.textSecondary)));
  error_->setStyleSheet(QStringLiteral("color: %1;").arg(css(colors.danger)));
}

}  // namespace nolvex
