/*
 * Lists the links of one task, outgoing and incoming, as clickable rows in a box that is thrown
 * away and built anew whenever either list reports a change. The section holds at most one current
 * box, and captions, rows and chip are all its children, so dropping the box drops them too. Each
 * row keeps its own copy of its task. A click on a row goes through the container after the mouse
 * event is over, first to the selection and then to the timeline viewport.
 */
#include "widgets/inspector/LinksSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "models/timeline/Instant.h"
#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/ActionChip.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/SmallSectionParts.h"
#include "widgets/inspector/SmallSectionStyle.h"
#include "widgets/palette/PaletteOpeners.h"

namespace nolvex {

namespace {

// Returns the list by value, so the caller iterates over a copy that a later delivery cannot
// change.
TaskBlocks linkedTasks(Container& container, const Family<StreamCell<TaskBlocks>, QString>& family,
                       const QString& taskId) {
  // Until a list first arrives it counts as empty.
  const auto& stream = container.read(family(taskId));
  return stream.hasValue() ? stream.value() : TaskBlocks();
}

}  // namespace

_Label::_Label(Container& container, const QString& caption, QWidget* parent)
    : QLabel(caption, parent) {
  setTextFormat(Qt::PlainText);
  QFont font = this->font();
  font.setPixelSize(SmallSectionStyle::kCaptionPx);
  font.setWeight(QFont::Bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, SmallSectionStyle::kLinkCaptionLetterSpacing);
  setFont(font);
  QPalette palette = this->palette();
  // The colour is taken at construction, so a caption shows the theme that was current when its
  // box was built.
  palette.setColor(QPalette::WindowText,
                   QColor::fromRgba(container.read(themeColorsProvider).state().textMuted));
  setPalette(palette);
}

_LinkRow::_LinkRow(Container& container, const TaskBlock& task, bool incoming, QWidget* parent)
    : QWidget(parent), container_(container), task_(task), incoming_(incoming) {
  setObjectName(QStringLiteral("linkRow"));
  setCursor(Qt::PointingHandCursor);
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, SmallSectionStyle::kLinkRowPaddingV, 0,
                           SmallSectionStyle::kLinkRowPaddingV);
  line->setSpacing(SmallSectionStyle::kLinkRowSpacing);
  line->addWidget(new TaskColorBar(TaskBlockX::color(task_).rgba(),
                                   SmallSectionStyle::kLinkBarWidth,
                                   SmallSectionStyle::kLinkBarHeight, this));
  // The glyph depends on incoming_, which the initializer list has already set by now.
  line->addWidget(new ThemedIcon(container_, arrowGlyph(), SmallSectionStyle::kLinkArrowPx,
                                 colors.textMuted, this));
  auto* title = new ElidedLabel(titleText(), 1, this);
  title->setObjectName(QStringLiteral("linkTitle"));
  QFont font = title->font();
  font.setPixelSize(SmallSectionStyle::kLinkTitlePx);
  font.setWeight(QFont::Medium);
  title->setFont(font);
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.text));
  title->setPalette(palette);
  // With the Ignored policy the width of the text does not count as a wish for space, so a long
  // title cannot widen the panel. The stretch of 1 then gives the title what the bar, arrow and
  // date leave over.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  line->addWidget(title, 1);
  auto* date = new TabularLabel(this);
  date->setObjectName(QStringLiteral("linkDate"));
  // Starts from the title's font, so both share a family; weight and size are then replaced.
  QFont dateFont = font;
  dateFont.setWeight(QFont::Normal);
  dateFont.setPixelSize(SmallSectionStyle::kLinkDatePx);
  date->setLabelFont(dateFont);
  date->setColor(QColor::fromRgba(colors.textMuted));
  date->setText(dateText());
  line->addWidget(date);
}

// Trimming just decides whether the title is blank: "   " becomes "Untitled block", while " Plan "
// is returned with its spaces.
QString _LinkRow::titleText() const {
  const QString trimmed = task_.title.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Untitled block") : task_.title;
}

QString _LinkRow::dateText() const {
  return formatDate(task_.start);
}

QString _LinkRow::arrowGlyph() const {
  return incoming_ ? QStringLiteral("south_west") : QStringLiteral("north_east");
}

// Acts on release and inside the row, so pressing and then dragging off the row cancels the click.
// Other buttons take the default path.
void _LinkRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // The id and the middle are copied into the queued call, because this row may be gone when it
  // runs.
  const QString id = task_.id;
  // The middle of the span, halved in whole microseconds toward zero.
  const qint64 startMicros = task_.start.toMSecsSinceEpoch() * 1000;
  // A span from 1000 ms to 1003 ms starts at 1000000 µs and is 3000 µs long, so its middle is
  // 1001500 µs; halving in milliseconds would lose the last 500 µs.
  const qint64 lengthMicros = task_.end.toMSecsSinceEpoch() * 1000 - startMicros;
  const Instant middle = instantFromMicros(startMicros + lengthMicros / 2);
  // Selecting takes this row away with the panel, so it runs once this click is over.
  Container* container = &container_;
  // The container is the context object, not the row: Qt drops a queued call whose context has
  // been destroyed.
  QMetaObject::invokeMethod(
      container,
      [container, id, middle] {
        container->read(selectionProvider).selectOnly(id);
        container->read(timelineViewportProvider).centerOn(middle);
      },
      Qt::QueuedConnection);
}

LinksSection::LinksSection(Container& container, QString taskId, QWidget* parent)
    : QWidget(parent), container_(container), taskId_(std::move(taskId)) {
  setObjectName(QStringLiteral("LinksSection"));
  // The layout has to exist before the first rebuild, which adds its box through layout().
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The delivered value is ignored by both listeners, since rebuild needs the two lists together
  // and reads them itself.
  container_.listen(outboundLinksProvider(taskId_), this, [this](const auto&) { rebuild(); });
  container_.listen(backlinksProvider(taskId_), this, [this](const auto&) { rebuild(); });
  // Sets the first content and visibility without waiting for a change in either list.
  rebuild();
}

void LinksSection::rebuild() {
  // Reading a list may deliver it at once and run a nested rebuild; the box goes only after.
  const TaskBlocks outgoing = linkedTasks(container_, outboundLinksProvider, taskId_);
  TaskBlocks incoming = linkedTasks(container_, backlinksProvider, taskId_);
  // Deletion is deferred because one of the box's own widgets may still be handling an event.
  // Hiding it frees its room at once, and clearing both pointers keeps rows() and graphChip() from
  // reaching the old box.
  if (box_) {
    box_->hide();
    box_->deleteLater();
    box_ = nullptr;
    chip_ = nullptr;
  }
  // A task's link to itself is an outgoing one only.
  std::erase_if(incoming, [this](const TaskBlock& task) { return task.id == taskId_; });
  // A task whose sole link is to itself arrives in both lists; the incoming copy has been erased
  // above, so the section stays visible with one row under "LINKS TO".
  setVisible(!outgoing.empty() || !incoming.empty());
  // Leaves box_ and chip_ null, the state that rows() and graphChip() report as nothing shown.
  if (outgoing.empty() && incoming.empty()) return;

  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* box = new SmallSectionCard(container_, this);
  box_ = box;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(SmallSectionStyle::kLinkBoxPadding, SmallSectionStyle::kLinkBoxPadding,
                             SmallSectionStyle::kLinkBoxPadding,
                             SmallSectionStyle::kLinkBoxPadding);
  column->setSpacing(0);
  if (!outgoing.empty()) {
    column->addWidget(new _Label(container_, QStringLiteral("LINKS TO"), box));
    for (const TaskBlock& task : outgoing)
      column->addWidget(new _LinkRow(container_, task, false, box));
    // The gap separates the two groups, so it is added just when a second one follows.
    if (!incoming.empty()) column->addSpacing(SmallSectionStyle::kLinkGroupGap);
  }
  if (!incoming.empty()) {
    column->addWidget(new _Label(container_, QStringLiteral("REFERENCED BY"), box));
    for (const TaskBlock& task : incoming)
      column->addWidget(new _LinkRow(container_, task, true, box));
  }
  column->addSpacing(SmallSectionStyle::kLinkGroupGap);
  auto* chip = new ActionChip(QStringLiteral("Open knowledge graph"), QStringLiteral("hub"),
                              colors.accent2, false, box);
  chip->setObjectName(QStringLiteral("linksGraphChip"));
  QFont chipFont = chip->font();
  chipFont.setPixelSize(SmallSectionStyle::kLinkChipPx);
  chip->setFont(chipFont);
  // The window is looked up at the click, not when the box is built.
  connect(chip, &QAbstractButton::clicked, this, [this] {
    showLinkGraph(container_, window());
  });
  chip_ = chip;
  column->addWidget(chip, 0, Qt::AlignLeft);
  layout()->addWidget(box);
}

// Searches the current box rather than the section, so rows of a replaced box still waiting for
// deletion are not returned. Outgoing rows come first, in the order they were created.
QList<_LinkRow*> LinksSection::rows() const {
  return box_ ? box_->findChildren<_LinkRow*>() : QList<_LinkRow*>();
}

}  // namespace nolvex
