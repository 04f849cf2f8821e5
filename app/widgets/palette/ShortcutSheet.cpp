/*
 * Builds the whole sheet once, in the constructor, from the shortcut lines and theme colours read
 * from the container. A first pass makes the key caps and measures the key column; a second goes
 * group by group and sets each cap in a cell of that width beside its description. The rows
 * scroll, while the heading, the note on the capture key and the footer stay in place. The members
 * just record what was built, for the getters.
 */
#include "widgets/palette/ShortcutSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "state/palette/ShortcutLines.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/SmallTextLift.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {
namespace {

// The key caps stand at the left of a column at least this wide, so the descriptions line up.
constexpr int kKeyColumn = 96;
// Room kept between the widest cap and the descriptions.
constexpr int kKeyGap = 12;
constexpr int kKeyPaddingX = 6;
constexpr int kKeyPaddingY = 2;
constexpr double kKeyTextPx = 11;
constexpr double kDescriptionPx = 13;
constexpr double kGroupPx = 10;

QString shortcutSheetCss(QRgb color) {
  return QColor::fromRgba(color).name(QColor::HexArgb);
}

// Takes the size as it is to be shown and rounds it to whole pixels. The rows and group titles
// pass sizes they have already lifted, the sheet's heading a plain one.
QLabel* textLabel(const QString& text, double px, int weight, QRgb color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(qRound(px));
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(shortcutSheetCss(color)));
  return label;
}

QFont keyFont() {
  QFont mono(QStringLiteral("monospace"));
  // The hint makes Qt fall back to a fixed-width font where no family goes by the name above.
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(qRound(liftedTextPixels(kKeyTextPx)));
  mono.setWeight(QFont::DemiBold);
  return mono;
}

// A cap as wide as its label needs in the cap's font, with padding and border.
QLabel* keyCap(const QString& keys, const QFont& font, const TarpinColors& colors,
               QWidget* parent) {
  auto* cap = new QLabel(keys, parent);
  cap->setObjectName(QStringLiteral("ShortcutKey"));
  cap->setTextFormat(Qt::PlainText);
  cap->setFont(font);
  cap->setAlignment(Qt::AlignCenter);
  // The first arg() fills %1 to %3 in one go; the next two then fill %4 and %5 in turn, which is
  // the order of CSS padding: vertical, then horizontal.
  cap->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %3; "
                                    "border-radius: 6px; padding: %4px %5px;")
                         .arg(shortcutSheetCss(colors.text), shortcutSheetCss(colors.surface), shortcutSheetCss(colors.border))
                         .arg(kKeyPaddingY)
                         .arg(kKeyPaddingX));
  // The style sheet takes effect on polishing. Without this the size hint could miss the padding
  // and border, and the cap would come out too narrow for its label.
  cap->ensurePolished();
  // Fixing the width also sets width() at once, which the constructor reads before any layout has
  // run.
  cap->setFixedWidth(cap->sizeHint().width());
  return cap;
}

}  // namespace

ShortcutSheet::ShortcutSheet(Container& container, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ShortcutSheet"));
  setFocusPolicy(Qt::StrongFocus);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  const std::vector<ShortcutLine>& lines = container.read(shortcutLinesProvider);

  auto* heading = new QWidget(this);
  auto* headingRow = new QHBoxLayout(heading);
  headingRow->setContentsMargins(16, 14, 16, 14);
  headingRow->setSpacing(10);
  headingRow->addWidget(
      new ThemedIcon(container, QStringLiteral("keyboard"), 17, colors.textMuted, heading));
  headingRow->addWidget(
      textLabel(QStringLiteral("Keyboard shortcuts"), 15, 600, colors.text, heading), 1);

  auto* body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  auto* scroll = new QScrollArea(body);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // The selectors reach through the viewport to the list inside it, so the card shows behind the
  // rows.
  scroll->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                     "{ background: transparent; }"));
  themeScrollBars(container, *scroll);
  auto* list = new QWidget(scroll);
  // The caps and descriptions are sized through the lift in force as they are made, since the key
  // column is measured from them: the lift of widgets' fonts would come after and grow them again.
  list->setProperty(SmallTextLift::kSizesItsOwnText, true);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(16, 12, 16, 0);
  column->setSpacing(6);
  const QFont capFont = keyFont();
  // Holds one cap per line in the order of lines, so the second pass finds the cap of lines[i] at
  // caps[i]. All caps must be measured before the first cell is made, because every cell gets the
  // same width.
  std::vector<QLabel*> caps;
  keyColumn_ = kKeyColumn;
  for (const ShortcutLine& line : lines) {
    caps.push_back(keyCap(line.keys, capFont, colors, list));
    // A cap of 110 px widens the column to 122; one of 60 px needs 72 and leaves it at 96.
    keyColumn_ = std::max(keyColumn_, caps.back()->width() + kKeyGap);
  }
  for (const QString& group : shortcutLineGroups(lines)) {
    // headings_ and rowCounts_ each grow by one entry per group, which keeps their indexes in
    // step.
    headings_.append(group.toUpper());
    QLabel* title =
        textLabel(group.toUpper(), liftedTextPixels(kGroupPx), 600, colors.textMuted, list);
    QFont spaced = title->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    title->setFont(spaced);
    column->addWidget(title);
    int count = 0;
    // Goes through all the lines for each group, so a group's lines need not stand together; they
    // keep their relative order.
    for (size_t i = 0; i < lines.size(); ++i) {
      const ShortcutLine& line = lines[i];
      if (line.group != group) continue;
      ++count;
      auto* row = new QHBoxLayout;
      row->setSpacing(0);
      auto* cell = new QWidget(list);
      cell->setFixedWidth(keyColumn_);
      auto* cellRow = new QHBoxLayout(cell);
      cellRow->setContentsMargins(0, 0, 0, 0);
      // The cap moves from the list into the cell here, and the stretch after it holds it to the
      // left edge.
      cellRow->addWidget(caps[i]);
      cellRow->addStretch(1);
      row->addWidget(cell);
      row->addWidget(textLabel(line.description, liftedTextPixels(kDescriptionPx), 400,
                               colors.textSecondary, list),
                     1);
      column->addLayout(row);
    }
    rowCounts_.append(count);
    column->addSpacing(12);
  }
  // The scroll area stretches a list shorter than its viewport; this takes up the spare height so
  // the rows stay together at the top.
  column->addStretch(1);
  // The list needs its layout before it is handed over, or the scroll area would not show it
  // properly. The scroll area owns it from here on.
  scroll->setWidget(list);
  bodyColumn->addWidget(scroll, 1);

  auto* anywhere = new QWidget(body);
  auto* anywhereRow = new QHBoxLayout(anywhere);
  anywhereRow->setContentsMargins(16, 8, 16, 10);
  anywhereRow->setSpacing(8);
  anywhereRow->addWidget(
      new ThemedIcon(container, QStringLiteral("public"), 13, colors.accent2, anywhere), 0,
      Qt::AlignTop);
  QWidget* note = paletteNote(QStringLiteral("Ctrl+Alt+N adds a task from anywhere, even when "
                                             "Nolvex isn't the window you're in."),
                              12, colors.textSecondary, anywhere);
  anywhereRow->addWidget(note, 1);
  bodyColumn->addWidget(anywhere);

  layOutPaletteColumn(
      this, heading, body,
      new PaletteFooter(QStringLiteral("F1 opens this any time · Esc to close"), colors, this),
      colors);
}

QSize ShortcutSheet::sizeHint() const {
  // Asks for the full card however few shortcuts there are; the scroll area takes up the
  // difference.
  return QSize(PaletteMetrics::kCardMaxWidth, PaletteMetrics::kCardMaxHeight);
}

}  // namespace nolvex
