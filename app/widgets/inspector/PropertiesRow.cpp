/*
 * Shows a task's named fields as editable lines and writes edits back to the repository's field
 * store. setFields matches each incoming list against the lines already on screen by key, so a
 * line that stays keeps its widget and its half-typed text. Each line sends its own save or
 * removal through writeProperty. Nothing here alters the list after a write: the new set of fields
 * has to come back in through setFields.
 */
#include "widgets/inspector/PropertiesRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/OutsideClickWatch.h"
#include "widgets/inspector/SmallSectionParts.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {

namespace {

// Gives "t1-Cost" for task "t1" and field "Cost". The task id is the same for all lines of one
// PropertiesRow, so the name alone tells them apart and has to be distinct within a list.
QString propertyRowKey(const QString& taskId, const QString& name) {
  return taskId + u'-' + name;
}

// Runs one write against the field store. A failure goes to the diagnostics only, and the line
// keeps showing what was typed. The callable has to return a result that tests false on failure
// and then has an error().
template <class Write>
void writeProperty(Container& container, const QString& what, Write write) {
  const auto written = write(container.read(taskRepositoryProvider)->fields());
  if (!written) printDiagnostic(what, written.error());
}

}  // namespace

// Whether the digits get equal-width cells is decided once, by running the starting text through
// TaskProperty's own number reading. The property name passed here is only a filler.
PropertyValueField::PropertyValueField(const QString& value, QWidget* parent)
    : QLineEdit(value, parent),
      tabular_(TaskProperty{QStringLiteral("value"), value}.asNumber().has_value()) {}

void PropertyValueField::paintEvent(QPaintEvent* event) {
  // The custom drawing below has no cursor, selection or placeholder, so a focused or empty field
  // has to go through the normal line edit painting.
  if (!tabular_ || hasFocus() || text().isEmpty()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const TabularFigures figures(font());
  const QRect area = rect().adjusted(textMargins().left() + 2, 0, -textMargins().right(), 0);
  const QFontMetrics metrics(font());
  // Centres the text by its font height and then steps down to the baseline: in an area 30 high
  // from 0, a font 16 high with an ascent of 12 gives 0 + 7 + 12 = 19.
  const double baseline = area.top() + (area.height() - metrics.height()) / 2.0 + metrics.ascent();
  painter.setPen(palette().color(QPalette::Text));
  // A number wider than the field is cut at the margins instead of running over its neighbours.
  painter.setClipRect(area);
  figures.draw(painter, QPointF(area.left(), baseline), text());
}

PropertyRow::PropertyRow(Container& container, QString taskId, const TaskProperty& field,
                         QWidget* parent)
    : QWidget(parent), container_(container), taskId_(std::move(taskId)), name_(field.name) {
  setObjectName(QStringLiteral("propertyRow"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new SmallSectionCard(container_, this);
  outer->addWidget(card);
  auto* line = new QHBoxLayout(card);
  line->setContentsMargins(SmallSectionStyle::kCardPaddingH, SmallSectionStyle::kCardPaddingV,
                           SmallSectionStyle::kCardPaddingH, SmallSectionStyle::kCardPaddingV);
  line->setSpacing(SmallSectionStyle::kPropertySpacing);

  auto* nameLabel = new ElidedLabel(field.name, 1, card);
  nameLabel->setObjectName(QStringLiteral("propertyName"));
  QFont nameFont = nameLabel->font();
  nameFont.setPixelSize(SmallSectionStyle::kPropertyPx);
  nameLabel->setFont(nameFont);
  QPalette namePalette = nameLabel->palette();
  namePalette.setColor(QPalette::WindowText, QColor::fromRgba(colors.textSecondary));
  nameLabel->setPalette(namePalette);
  nameLabel->setFixedWidth(SmallSectionStyle::kPropertyNameWidth);
  nameLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  nameLabel_ = nameLabel;
  line->addWidget(nameLabel_);

  auto* divider = new QFrame(card);
  divider->setFixedSize(1, SmallSectionStyle::kPropertyDividerHeight);
  // The frame has no shape set and so draws no line of its own; the one pixel becomes visible by
  // being filled with the Window colour set below.
  divider->setAutoFillBackground(true);
  QPalette dividerPalette = divider->palette();
  dividerPalette.setColor(QPalette::Window, QColor::fromRgba(colors.hairline));
  divider->setPalette(dividerPalette);
  line->addWidget(divider);

  // Made once with the trimmed stored value; later values of the same field do not replace it.
  value_ = new PropertyValueField(field.value.trimmed(), card);
  value_->setObjectName(QStringLiteral("propertyValue"));
  value_->setFrame(false);
  QFont valueFont = value_->font();
  valueFont.setPixelSize(SmallSectionStyle::kPropertyPx);
  value_->setFont(valueFont);
  QPalette valuePalette = value_->palette();
  // Lets the raised fill of the card show through the field.
  valuePalette.setColor(QPalette::Base, Qt::transparent);
  valuePalette.setColor(QPalette::Text, QColor::fromRgba(colors.text));
  value_->setPalette(valuePalette);
  connect(value_, &QLineEdit::returnPressed, this, [this] { _save(); });
  new OutsideClickWatch(value_, [this] { _save(); });
  line->addWidget(value_, 1);

  remove_ = new MiniAction(
      container_, QStringLiteral("close"), QStringLiteral("Remove field"),
      [this] {
        // The write takes both strings by reference, so it gets local copies, which stay valid
        // even if the line goes away during the call.
        const QString taskId = taskId_;
        const QString name = name_;
        writeProperty(container_, QStringLiteral("could not remove the field"),
                      [&](TaskFieldStore& fields) { return fields.removeProperty(taskId, name); });
      },
      card);
  remove_->setObjectName(QStringLiteral("propertyRemove"));
  line->addWidget(remove_);
}

// Saves "  42 " as "42". The trimmed text is not put back into the field, and nothing is compared
// with the stored value first.
void PropertyRow::_save() {
  const QString typed = value_->text().trimmed();
  const QString taskId = taskId_;
  const QString name = name_;
  writeProperty(container_, QStringLiteral("could not save the field"),
                [&](TaskFieldStore& fields) { return fields.setProperty(taskId, name, typed); });
}

PropertiesRow::PropertiesRow(Container& container, QString taskId,
                             const QList<TaskProperty>& fields, QWidget* parent)
    : QWidget(parent), container_(container), taskId_(std::move(taskId)), lines_(nullptr) {
  setObjectName(QStringLiteral("PropertiesRow"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(SmallSectionStyle::kSectionSpacing);
  column->addWidget(smallSectionCaption(container_, QStringLiteral("FIELDS"), this));
  lines_ = new QVBoxLayout;
  lines_->setContentsMargins(0, 0, 0, 0);
  lines_->setSpacing(SmallSectionStyle::kAttachmentListSpacing);
  column->addLayout(lines_);
  // Has to come last: setFields fills lines_ and decides whether the whole block is shown.
  setFields(fields);
}

// Empties the layout and refills it in the order of the list. Deleting a layout item leaves its
// widget alive, so lines can be reused. With lines A and B and a new list B, C, line B is kept, C
// is made, and A remains in byKey_ to be dropped.
void PropertiesRow::setFields(const QList<TaskProperty>& fields) {
  QMap<QString, PropertyRow*> kept;
  while (lines_->count() > 0) delete lines_->takeAt(0);
  for (const TaskProperty& field : fields) {
    const QString key = propertyRowKey(taskId_, field.name);
    // Taking the line out of byKey_, rather than only looking it up, is what leaves just the gone
    // lines there after the loop.
    PropertyRow* row = byKey_.take(key);
    if (!row) row = new PropertyRow(container_, taskId_, field, this);
    lines_->addWidget(row);
    kept.insert(key, row);
  }
  // Lines whose field went; the cross being handled may be one of theirs.
  for (PropertyRow* gone : std::as_const(byKey_)) {
    // Deletion waits for the event loop. The line is already out of the layout, so without hiding
    // it would stay painted at its old place until then.
    gone->hide();
    gone->deleteLater();
  }
  byKey_ = kept;
  // Without fields the block takes no room.
  setVisible(!fields.isEmpty());
}

// Walks the layout rather than byKey_, because the map sorts by key: fields listed as "Notes",
// "Age" would come out of it the other way round.
QList<PropertyRow*> PropertiesRow::rows() const {
  QList<PropertyRow*> shown;
  for (int index = 0; index < lines_->count(); ++index) {
    if (auto* row = qobject_cast<PropertyRow*>(lines_->itemAt(index)->widget())) {
      shown.append(row);
    }
  }
  return shown;
}

}  // namespace nolvex
