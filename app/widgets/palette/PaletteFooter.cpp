/*
 * A label with two states, hints and problem, told apart by problem_. Both setters store the state
 * before calling restyle(), which picks the text colour from it.
 */
#include "widgets/palette/PaletteFooter.h"

#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

PaletteFooter::PaletteFooter(const QString& hints, const TarpinColors& colors, QWidget* parent)
    : QLabel(hints, parent), colors_(colors) {
  // The style sheet in restyle() selects by this name, so the two must change together.
  setObjectName(QStringLiteral("PaletteFooter"));
  setTextFormat(Qt::PlainText);
  QFont small = font();
  small.setPixelSize(PaletteMetrics::kFooterTextPx);
  setFont(small);
  setContentsMargins(16, 8, 16, 9);
  restyle();
}

void PaletteFooter::setHints(const QString& hints) {
  problem_ = false;
  setText(hints);
  restyle();
}

void PaletteFooter::showProblem(const QString& sentence) {
  problem_ = true;
  setText(sentence);
  restyle();
}

// Rewrites the whole style sheet, background and top border included, because setStyleSheet()
// replaces the previous one.
void PaletteFooter::restyle() {
  const QRgb ink = problem_ ? colors_.danger : colors_.textMuted;
  setStyleSheet(QStringLiteral("QLabel#PaletteFooter { color: %1; background: %2; "
                               "border-top: 1px solid %3; }")
                    .arg(QColor::fromRgba(ink).name(QColor::HexArgb),
                         QColor::fromRgba(colors_.surface).name(QColor::HexArgb),
                         QColor::fromRgba(colors_.border).name(QColor::HexArgb)));
}

}  // namespace nolvex
