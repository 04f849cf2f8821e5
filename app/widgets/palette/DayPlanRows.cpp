/*
 * Builds the three kinds of row the day plan lists, as widgets holding a leading mark or time, a
 * title, and then buttons or a state name. dayPlanRowLine() first gives the row its name, task id,
 * height and empty layout; the public builder then adds the pieces from left to right. The title
 * takes the spare width through a stretch of 1, which pushes what follows it to the right edge.
 * Click handlers keep their own copies of the task and the actions, so a row still works once the
 * caller's references are gone.
 */
#include "widgets/palette/DayPlanRows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/ColourDot.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/SheetMiniButton.h"
#include "widgets/palette/SheetText.h"

namespace nolvex {
namespace {

const QString kDayPlanUntitled = QStringLiteral("Untitled task");

// A row of today: a click anywhere on it opens the task on the timeline.
class DayPlanTodayLine final : public QWidget {
 public:
  DayPlanTodayLine(std::function<void()> open, QRgb hover, QWidget* parent)
      : QWidget(parent), open_(std::move(open)), hover_(hover) {
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the row when the pointer enters or leaves, which paintEvent() needs because
    // it reads underMouse() at paint time.
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A press that is dragged off the row and released outside it does nothing, so the user can
    // back out of a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      open_();
    }
  }
  void paintEvent(QPaintEvent*) override {
    if (!underMouse()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    QColor wash = QColor::fromRgba(hover_);
    // Replaces whatever alpha the given colour had, so the wash stays a light tint behind the
    // row's child widgets.
    wash.setAlphaF(0.10);
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(rect()).adjusted(6, 1, -6, -1), 6, 6);
  }

 private:
  std::function<void()> open_;
  QRgb hover_;
};

QHBoxLayout* dayPlanRowLine(QWidget* row, const TaskBlock& task, const char* name) {
  row->setObjectName(QString::fromUtf8(name));
  row->setProperty(kDayPlanRowTaskId, task.id);
  row->setFixedHeight(PaletteMetrics::kSheetRowHeight);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(PaletteMetrics::kSheetPadX, 0, PaletteMetrics::kSheetPadX, 0);
  line->setSpacing(10);
  return line;
}

SheetLine* dayPlanTitle(const TaskBlock& task, QRgb color, QWidget* parent) {
  auto* title = new SheetLine(sheetTaskTitle(task.title, kDayPlanUntitled),
                              PaletteMetrics::kSheetRowTextPx, QFont::Normal, color, parent);
  title->setObjectName(QStringLiteral("DayPlanRowTitle"));
  return title;
}

QLabel* dayPlanSmallText(const QString& text, QRgb color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Keeps QLabel from treating the string as rich text when it happens to look like markup.
  label->setTextFormat(Qt::PlainText);
  QFont small = label->font();
  small.setPixelSize(PaletteMetrics::kSheetCaptionPx);
  label->setFont(small);
  // HexArgb writes the alpha first: half-transparent red, 0x80ff0000, becomes "#80ff0000" and
  // keeps its transparency in the style sheet.
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                           .arg(QColor::fromRgba(color).name(QColor::HexArgb)));
  return label;
}

SheetMiniButton* dayPlanButton(const QString& label, QRgb color, std::function<void()> act,
                               QWidget* parent) {
  auto* button = new SheetMiniButton(label, color, parent);
  // The row passed as parent is also the connection's context, so the handler goes away when the
  // row is destroyed.
  QObject::connect(button, &QAbstractButton::clicked, parent, [act = std::move(act)] { act(); });
  return button;
}

}  // namespace

QWidget* dayPlanLeftoverRow(const TaskBlock& task, const TarpinColors& colors,
                            const DayPlanRowActions& actions, QWidget* parent) {
  auto* row = new QWidget(parent);
  QHBoxLayout* line = dayPlanRowLine(row, task, "DayPlanLeftoverRow");
  line->addWidget(new ColourDot(TaskBlockX::color(task), PaletteMetrics::kDayPlanDotPx, row));
  line->addWidget(dayPlanTitle(task, colors.text, row), 1);
  line->addWidget(dayPlanButton(
      QStringLiteral("Today"), colors.accent, [a = actions, task] { a.bringToToday(task); }, row));
  line->addWidget(dayPlanButton(
      QStringLiteral("Let go"), colors.textMuted, [a = actions, task] { a.letGo(task); }, row));
  return row;
}

QWidget* dayPlanTodayRow(const TaskBlock& task, const TarpinColors& colors,
                         const DayPlanRowActions& actions, QWidget* parent) {
  auto* row = new DayPlanTodayLine([a = actions, task] { a.open(task); }, colors.accent, parent);
  QHBoxLayout* line = dayPlanRowLine(row, task, "DayPlanTodayRow");
  QLabel* time = dayPlanSmallText(formatClock(task.start.toLocalTime()), colors.textMuted, row);
  time->setObjectName(QStringLiteral("DayPlanRowTime"));
  // A fixed width lines up the titles of today's rows however long their clock texts are.
  time->setFixedWidth(PaletteMetrics::kDayPlanTimeColumn);
  line->addWidget(time);
  const BlockState state = TaskBlockX::blockState(task);
  // The muted title, the strike and the state name on the right come from one reading of the
  // state, so they cannot disagree.
  const bool completed = state == BlockState::completed;
  SheetLine* title = dayPlanTitle(task, completed ? colors.textMuted : colors.text, row);
  title->setStruckOut(completed);
  line->addWidget(title, 1);
  QLabel* stateName = dayPlanSmallText(BlockStateX::name(state).toLower(), colors.textMuted, row);
  stateName->setObjectName(QStringLiteral("DayPlanRowState"));
  line->addWidget(stateName);
  return row;
}

QWidget* dayPlanTrayRow(Container& container, const TaskBlock& task, const TarpinColors& colors,
                        const DayPlanRowActions& actions, QWidget* parent) {
  auto* row = new QWidget(parent);
  QHBoxLayout* line = dayPlanRowLine(row, task, "DayPlanTrayRow");
  line->addWidget(new ThemedIcon(container, QStringLiteral("inbox"), 15, colors.textMuted, row));
  line->addWidget(dayPlanTitle(task, colors.text, row), 1);
  line->addWidget(dayPlanButton(
      QStringLiteral("Schedule"), colors.accent, [a = actions, task] { a.schedule(task); }, row));
  return row;
}

}  // namespace nolvex
