/*
 * Builds the pieces the suggestions sheet stacks in its body: headings, lines for proposed moves,
 * rows for lapsed tasks and the loading mark. The functions keep no state between calls; a row is
 * made from the values passed in and owned by its parent widget. A move line is for reading only,
 * while a lapsed task's row takes two callbacks and runs them from its buttons. effortLetter() and
 * effortColor() turn an effort into the letter and colour that the dot on a move line paints.
 */
#include "widgets/palette/EnergyReviewParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "models/task/TaskBlockX.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/ColourDot.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/SheetMiniButton.h"
#include "widgets/palette/SheetText.h"

namespace nolvex {
namespace {

const QString kEnergyUntitled = QStringLiteral("Untitled");

// The round effort mark: a tinted disc, a stronger ring and one letter.
class EnergyEffortDot final : public QWidget {
 public:
  EnergyEffortDot(TaskEffort effort, const TarpinColors& colors, QWidget* parent)
      : QWidget(parent), letter_(effortLetter(effort)), color_(effortColor(effort, colors)) {
    setObjectName(QStringLiteral("EnergyEffortDot"));
    // The letter is painted, not held in a child label, so the property is what lets other code
    // read it from the widget.
    setProperty("letter", letter_);
    setFixedSize(PaletteMetrics::kEffortDotPx, PaletteMetrics::kEffortDotPx);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    using namespace PaletteMetrics;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Disc, ring and letter share this one colour and differ in alpha, so the mark follows
    // effortColor() as a whole.
    const QColor ink = QColor::fromRgba(color_);
    QColor fill = ink;
    fill.setAlphaF(kEffortFillAlpha);
    QColor edge = ink;
    edge.setAlphaF(kEffortEdgeAlpha);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // Half a pixel of inset keeps the 1 px ring inside the widget. For a width of 20 the ellipse
    // runs from 0.5 to 19.5 and its stroke covers 0 to 20; without the inset the outer half would
    // be cut off.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    QFont face = font();
    setLiftedPixelSize(face, kEffortLetterPx);
    face.setWeight(QFont::ExtraBold);
    painter.setFont(face);
    // Text is drawn with the pen, which still holds the fainter ring colour at this point.
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter, letter_);
  }

 private:
  QString letter_;
  QRgb color_;
};

// Small label for times and dates. The two flags follow the parent in the order bold, struck,
// which matters at the call sites because they are passed as bare true and false.
QLabel* energyCaption(const QString& text, QRgb color, QWidget* parent, bool bold = false,
                      bool struck = false) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont small = label->font();
  small.setPixelSize(PaletteMetrics::kSheetCaptionPx);
  small.setWeight(bold ? QFont::Bold : QFont::Normal);
  small.setStrikeOut(struck);
  label->setFont(small);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                           .arg(QColor::fromRgba(color).name(QColor::HexArgb)));
  return label;
}

}  // namespace

QString effortLetter(TaskEffort effort) {
  // Without a default branch a compiler can warn when a new effort has no case here. none, and a
  // value outside the enumeration, fall through to the dot below.
  switch (effort) {
    case TaskEffort::high:
      return QStringLiteral("H");
    case TaskEffort::medium:
      return QStringLiteral("M");
    case TaskEffort::low:
      return QStringLiteral("L");
    case TaskEffort::none:
      break;
  }
  return QStringLiteral("·");
}

// Keep these cases in step with effortLetter(), since the mark shows both: H in the danger colour,
// M in the second accent, L in the success colour and the plain dot in muted text.
QRgb effortColor(TaskEffort effort, const TarpinColors& colors) {
  switch (effort) {
    case TaskEffort::high:
      return colors.danger;
    case TaskEffort::medium:
      return colors.accent2;
    case TaskEffort::low:
      return colors.success;
    case TaskEffort::none:
      break;
  }
  return colors.textMuted;
}

QWidget* energyHeading(const QString& title, const QString& subtitle, const TarpinColors& colors,
                       QWidget* parent) {
  using namespace PaletteMetrics;
  auto* heading = new QWidget(parent);
  heading->setObjectName(QStringLiteral("EnergyHeading"));
  auto* column = new QVBoxLayout(heading);
  column->setContentsMargins(kSheetPadX, 10, kSheetPadX, 6);
  column->setSpacing(2);
  auto* top =
      new SheetLine(title.toUpper(), kSheetSectionPx, QFont::Bold, colors.textMuted, heading);
  QFont spaced = top->font();
  // Absolute spacing adds a fixed number of pixels after each letter, independent of the font
  // size, unlike percentage spacing.
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, kHeadingSpacing);
  top->setFont(spaced);
  top->setFullText(title.toUpper());
  top->setObjectName(QStringLiteral("EnergyHeadingTitle"));
  column->addWidget(top);
  auto* under =
      new SheetLine(subtitle, kSheetSubtitlePx, QFont::Normal, colors.textSecondary, heading);
  under->setObjectName(QStringLiteral("EnergyHeadingSubtitle"));
  column->addWidget(under);
  return heading;
}

QWidget* energyMoveLine(Container& container, const EnergyMove& move, const TarpinColors& colors,
                        QWidget* parent) {
  using namespace PaletteMetrics;
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("EnergyMoveLine"));
  // The same property name as kDayPlanRowTaskId, written out here because this file does not
  // include that header.
  row->setProperty("taskId", move.taskId);
  row->setFixedHeight(kSheetRowHeight - 4);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(kSheetPadX, 0, kSheetPadX, 0);
  line->setSpacing(8);
  line->addWidget(new EnergyEffortDot(move.effort, colors, row));
  // Trimming serves the test alone. A title of three spaces becomes "Untitled", while " Plan " is
  // shown with its spaces kept.
  auto* title = new SheetLine(move.title.trimmed().isEmpty() ? kEnergyUntitled : move.title,
                              kSheetRowTextPx, QFont::Normal, colors.text, row);
  title->setObjectName(QStringLiteral("EnergyMoveTitle"));
  line->addWidget(title, 1);
  // The old start is struck through and muted and the suggested one after the arrow is bold, so
  // the line reads as a change from left to right. Both are converted to local time before
  // formatting.
  QLabel* from = energyCaption(formatClock(move.currentStart.toLocalTime()), colors.textMuted, row,
                               false, true);
  from->setObjectName(QStringLiteral("EnergyMoveFrom"));
  line->addWidget(from);
  line->addWidget(
      new ThemedIcon(container, QStringLiteral("arrow_forward"), 13, colors.textMuted, row));
  QLabel* to =
      energyCaption(formatClock(move.suggestedStart.toLocalTime()), colors.accent2, row, true);
  to->setObjectName(QStringLiteral("EnergyMoveTo"));
  line->addWidget(to);
  return row;
}

QWidget* energyCapsuleRow(const TaskBlock& task, const TarpinColors& colors,
                          std::function<void()> bringBack, std::function<void()> letGo,
                          QWidget* parent) {
  using namespace PaletteMetrics;
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("EnergyCapsuleRow"));
  row->setProperty("taskId", task.id);
  // No fixed height is set, unlike the move line: the row holds a title above a date and takes its
  // height from them and the 5 px margins.
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(kSheetPadX, 5, kSheetPadX, 5);
  line->setSpacing(10);
  // The stored number is read as alpha, red, green, blue. 0xFF3366CC is an opaque blue, and
  // 0x003366CC would be fully transparent because fromRgba() honours the alpha.
  line->addWidget(new ColourDot(QColor::fromRgba(static_cast<QRgb>(task.colorValue)),
                                PaletteMetrics::kCapsuleDotPx, row));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  auto* title = new SheetLine(task.title.trimmed().isEmpty() ? kEnergyUntitled : task.title,
                              kSheetRowTextPx, QFont::Normal, colors.text, row);
  title->setObjectName(QStringLiteral("EnergyCapsuleTitle"));
  texts->addWidget(title);
  // The date is that of the task's end on the user's own calendar. An end at 23:30 UTC seen from
  // UTC+2 is 01:30 the next day, so the later date is shown.
  texts->addWidget(energyCaption(formatDate(task.end.toLocalTime()), colors.textMuted, row));
  line->addLayout(texts, 1);
  auto* back = new SheetMiniButton(QStringLiteral("Bring back"), colors.accent, row);
  // The callback is moved into the handler, and with the row as context the connection ends when
  // the row is destroyed.
  QObject::connect(back, &QAbstractButton::clicked, row, [act = std::move(bringBack)] { act(); });
  line->addWidget(back);
  auto* go = new SheetMiniButton(QStringLiteral("Let it go"), colors.textMuted, row);
  QObject::connect(go, &QAbstractButton::clicked, row, [act = std::move(letGo)] { act(); });
  line->addWidget(go);
  return row;
}

EnergyLoadingIndicator::EnergyLoadingIndicator(QRgb color, QWidget* parent)
    : QWidget(parent), color_(color) {
  setObjectName(QStringLiteral("EnergyLoading"));
  setFixedSize(PaletteMetrics::kLoadingIndicatorPx, PaletteMetrics::kLoadingIndicatorPx);
}

void EnergyLoadingIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor::fromRgba(color_), 2, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, from three o'clock, with positive values
  // running anticlockwise. The start, 90 * 16 = 1440, is twelve o'clock, and the span of -4320
  // runs 270 degrees clockwise to nine o'clock, leaving the upper left quarter open. The 1 px
  // inset makes room for half of the 2 px pen.
  painter.drawArc(QRectF(rect()).adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
}

}  // namespace nolvex
