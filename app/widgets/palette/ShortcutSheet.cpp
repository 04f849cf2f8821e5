#include "widgets/palette/ShortcutSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/palette/ShortcutLines.h"
#include "theme/ThemeColors.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/theme/ThemedIcon.h"

namespace nolvex {
namespace {

constexpr int kKeyColumn = 96;

QString css(QRgb color) {
  return QColor::fromRgba(color).name(QColor::HexArgb);
}

QLabel* textLabel(const QString& text, int px, int weight, QRgb color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(px);
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(css(color)));
  return label;
}

QWidget* keyCap(const QString& keys, const TarpinColors& colors, QWidget* parent) {
  auto* cell = new QWidget(parent);
  cell->setFixedWidth(kKeyColumn);
  auto* row = new QHBoxLayout(cell);
  row->setContentsMargins(0, 0, 0, 0);
  auto* cap = new QLabel(keys, cell);
  cap->setObjectName(QStringLiteral("ShortcutKey"));
  cap->setTextFormat(Qt::PlainText);
  QFont mono(QStringLiteral("monospace"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(11);
  mono.setWeight(QFont::DemiBold);
  cap->setFont(mono);
  cap->setStyleSheet(
      QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 6px; "
                     "padding: 2px 6px;")
          .arg(css(colors.text), css(colors.surface), css(colors.border)));
  row->addWidget(cap);
  row->addStretch(1);
  return cell;
}

}  // namespace

ShortcutSheet::ShortcutSheet(Container& container, QWidget* parent) : QWidget(parent) {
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
  scroll->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                     "{ background: transparent; }"));
  auto* list = new QWidget(scroll);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(16, 12, 16, 0);
  column->setSpacing(6);
  for (const QString& group : shortcutLineGroups(lines)) {
    headings_.append(group.toUpper());
    QLabel* title = textLabel(group.toUpper(), 10, 600, colors.textMuted, list);
    QFont spaced = title->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    title->setFont(spaced);
    column->addWidget(title);
    int count = 0;
    for (const ShortcutLine& line : lines) {
      if (line.group != group) continue;
      ++count;
      auto* row = new QHBoxLayout;
      row->setSpacing(0);
      row->addWidget(keyCap(line.keys, colors, list));
      row->addWidget(textLabel(line.description, 13, 400, colors.textSecondary, list), 1);
      column->addLayout(row);
    }
    rowCounts_.append(count);
    column->addSpacing(12);
  }
  column->addStretch(1);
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
  return QSize(PaletteMetrics::kCardMaxWidth, PaletteMetrics::kCardMaxHeight);
}

}  // namespace nolvex
