/*
 * Shows a summary of the worked spans, a list of rows and a button that opens the log dialog. The
 * constructor and setSpans() both go through rebuildRows(), which replaces the whole list from
 * spans_. Adding time does not touch the list directly: the dialog calls log_, and new rows appear
 * once setSpans() brings a changed list.
 */
#include "widgets/inspector/TimeLogSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/inspector/TimeLog.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/OutlinedActionButton.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {

namespace {

QLabel* timeLogLabel(int px, QRgb colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(px);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  label->setPalette(palette);
  return label;
}

}  // namespace

TimeLogSection::TimeLogSection(Container& container, QList<CompletedSegment> spans,
                               TimeLogCallback log, QWidget* parent)
    : QWidget(parent),
      container_(container),
      spans_(std::move(spans)),
      log_(std::move(log)),
      rows_(new QVBoxLayout) {
  setObjectName(QStringLiteral("TimeLogSection"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(SmallSectionStyle::kTimeLogListSpacing);
  summary_ = timeLogLabel(SmallSectionStyle::kTimeLogSummaryPx, colors.textMuted, this);
  column->addWidget(summary_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(SmallSectionStyle::kTimeLogListSpacing);
  column->addLayout(rows_);
  auto* add = new OutlinedActionButton(
      container_, QStringLiteral("add"), QStringLiteral("Log time"),
      [this] { openTimeLogDialog(container_, this, log_); }, this);
  add->setObjectName(QStringLiteral("timeLogAdd"));
  column->addWidget(add);
  rebuildRows();
}

void TimeLogSection::setSpans(const QList<CompletedSegment>& spans) {
  // An equal list keeps the existing row widgets instead of recreating them.
  if (spans == spans_) return;
  spans_ = spans;
  rebuildRows();
}

void TimeLogSection::rebuildRows() {
  const QString summary = timeLogSummary(spans_);
  summary_->setText(summary);
  summary_->setVisible(!summary.isEmpty());
  // takeAt() hands over the layout item but not the widget in it, so both have to be disposed of.
  // The row goes through deleteLater() and stays a child of the section until the event loop runs.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* row = item->widget()) row->deleteLater();
    delete item;
  }
  // Read again for the new rows, whose labels keep the colours they are created with.
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  for (const CompletedSegment& span : timeLogListed(spans_)) {
    const TimeLogRowText text = timeLogRowText(span);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("timeLogRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(SmallSectionStyle::kTimeLogRowSpacing);
    line->addWidget(new ThemedIcon(container_, QStringLiteral("history"),
                                   SmallSectionStyle::kTimeLogIconPx, colors.textMuted, row));
    auto* times = timeLogLabel(SmallSectionStyle::kTimeLogTimesPx, colors.text, row);
    times->setObjectName(QStringLiteral("timeLogTimes"));
    times->setText(text.times);
    // The stretch gives the times the spare width and pushes the length to the right edge.
    line->addWidget(times, 1);
    auto* length = timeLogLabel(SmallSectionStyle::kTimeLogLengthPx, colors.textMuted, row);
    length->setObjectName(QStringLiteral("timeLogLength"));
    length->setText(text.length);
    line->addWidget(length);
    rows_->addWidget(row);
  }
}

QList<QPair<QString, QString>> TimeLogSection::shownRows() const {
  QList<QPair<QString, QString>> shown;
  for (int index = 0; index < rows_->count(); ++index) {
    // Goes through the layout, not the section's children, because rows waiting for deletion are
    // still children. It relies on rebuildRows() putting nothing but row widgets in rows_, both
    // labels under these object names.
    QWidget* row = rows_->itemAt(index)->widget();
    shown.append({row->findChild<QLabel*>(QStringLiteral("timeLogTimes"))->text(),
                  row->findChild<QLabel*>(QStringLiteral("timeLogLength"))->text()});
  }
  return shown;
}

}  // namespace nolvex
