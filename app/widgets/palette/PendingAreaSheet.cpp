/*
 * Builds a fixed column of heading, note and footer once, in the constructor, with no state but
 * the area's name. The footer only shows the Esc hint; no key is handled here, so closing is left
 * to whatever holds the sheet.
 */
#include "widgets/palette/PendingAreaSheet.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/theme/ThemedIcon.h"

namespace nolvex {

PendingAreaSheet::PendingAreaSheet(Container& container, const QString& area, const QString& icon,
                                   QWidget* parent)
    : QWidget(parent), area_(area) {
  setObjectName(QStringLiteral("PendingAreaSheet"));
  // Lets the sheet itself take keyboard focus, as its labels do not by default.
  setFocusPolicy(Qt::StrongFocus);
  const TarpinColors& colors = container.read(themeColorsProvider).state();

  auto* heading = new QWidget(this);
  auto* row = new QHBoxLayout(heading);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(10);
  row->addWidget(new ThemedIcon(container, icon, 17, colors.textMuted, heading));
  auto* title = new QLabel(area, heading);
  title->setObjectName(QStringLiteral("PendingAreaTitle"));
  // Keeps QLabel from reading a name with markup in it as rich text.
  title->setTextFormat(Qt::PlainText);
  QFont titleFont = title->font();
  titleFont.setPixelSize(15);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  title->setStyleSheet(
      QStringLiteral("color: %1;").arg(QColor::fromRgba(colors.text).name(QColor::HexArgb)));
  // The stretch gives the title the spare width, so the icon stays at the left.
  row->addWidget(title, 1);

  // message() reads area_, which the initialiser list has already set.
  QWidget* note = paletteNote(message(), 13, colors.textSecondary, this);
  note->setObjectName(QStringLiteral("PendingAreaMessage"));
  // setStyleSheet() replaces the whole sheet, so the padding is appended to what the note already
  // has; this works while that text is bare declarations without a selector.
  note->setStyleSheet(note->styleSheet() + QStringLiteral(" padding: 18px 16px;"));
  layOutPaletteColumn(this, heading, note,
                      new PaletteFooter(QStringLiteral("Esc to close"), colors, this), colors);
}

QString PendingAreaSheet::message() const {
  return area_ + QStringLiteral(" is not available in this build yet.");
}

}  // namespace nolvex
