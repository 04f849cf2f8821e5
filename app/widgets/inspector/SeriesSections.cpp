/*
 * Supplies two section views, each with a make function that builds a plain holder widget and puts
 * the real rows inside. The context is used only while building, for the container and the task
 * id; after that the rows follow their own data. The holder separates the visibility of the
 * section from that of the rows, which may hide themselves.
 */
#include "widgets/inspector/SeriesSections.h"

#include <QVBoxLayout>

#include "data/tables/TaskBlocks.h"
#include "widgets/inspector/RecurrenceHistoryRow.h"
#include "widgets/inspector/TaskStackRow.h"
#include "widgets/inspector/WeekdayPatternSection.h"

namespace nolvex {

namespace {

constexpr int kSeriesSectionSpacing = 12;

}  // namespace

SectionView taskStackSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    // The holder stays shown; the card inside shows only while the task is in a routine.
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new TaskStackRow(context.container, context.row.id, holder));
    return holder;
  };
  return view;
}

SectionView recurrenceHistorySectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSeriesSectionSpacing);
    // This row hides itself without a history. The layout then skips it together with the spacing,
    // and the weekday bars move up to the top.
    column->addWidget(new RecurrenceHistoryRow(context.container, context.row.id, holder));
    column->addWidget(new WeekdayPatternSection(context.container, context.row.id, holder));
    return holder;
  };
  return view;
}

}  // namespace nolvex
