/*
 * Shows one day's note as a text page or a checklist page and writes edits to the marker store.
 * Container cells hold the shown day and its stored note; a change in either runs build(), which
 * brings label, field, checklist and buttons in line with them. Typing is held as a text and day
 * pair until the save timer fires, while moving to another day or destroying the tile writes
 * unsaved text at once. The checklist never edits its own lines: it hands a whole new list to a
 * callback, and its rows follow at the next build().
 */
#include "widgets/hero/DailyNoteTile.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/tables/DailyNotes.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LineSpacedTextLayout.h"
#include "widgets/common/SaveTimer.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/hero/DailyNoteTexts.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroIconButton.h"
#include "widgets/hero/HeroNow.h"
#include "widgets/hero/HeroStyle.h"

namespace nolvex {

namespace {

constexpr int kNoteWidth = 300;
constexpr int kNoteHeaderGap = 6;
constexpr int kNoteChecklistMaxHeight = 54;
constexpr int kNoteInputHeight = 24;
constexpr int kNoteYearsAround = 10;
constexpr double kNoteLineHeight = 1.4;

// The #AARRGGBB form keeps the alpha, which the style sheets here need for their faded colours.
QString noteColorHex(QRgb color, double opacity) {
  return heroAlpha(color, opacity).name(QColor::HexArgb);
}

// A failed write is only printed; nothing is retried here and the field keeps its text.
void reportNoteWrite(const Status& status) {
  if (!status) printDiagnostic(QStringLiteral("could not save the daily note"), status.error());
}

}  // namespace

// ---- _DailyChecklist ----

_DailyChecklist::_DailyChecklist(QRgb tone, Changed changed, QWidget* parent)
    : QWidget(parent),
      tone_(tone),
      changed_(std::move(changed)),
      empty_(new QLabel(QStringLiteral("Nothing on the list yet."))),
      scroll_(new QScrollArea),
      rowsHost_(new QWidget),
      rowsLayout_(new QVBoxLayout(rowsHost_)),
      input_(new QLineEdit) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 6, 8, 6);
  column->setSpacing(4);
  empty_->setTextFormat(Qt::PlainText);
  empty_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(noteColorHex(tone, 0.6)));
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(2);
  scroll_->setWidget(rowsHost_);
  // The rows take the width of the viewport, so with the horizontal bar off no row runs out of
  // reach.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setMaximumHeight(kNoteChecklistMaxHeight);
  scroll_->setStyleSheet(QStringLiteral("background: transparent;"));
  input_->setPlaceholderText(QStringLiteral("Add something…"));
  input_->setFixedHeight(kNoteInputHeight);
  input_->setFrame(false);
  input_->setStyleSheet(QStringLiteral("background: transparent; color: %1; font-size: 12px;")
                            .arg(noteColorHex(tone, 1)));
  connect(input_, &QLineEdit::returnPressed, this, [this] { add(); });
  column->addWidget(empty_);
  column->addWidget(scroll_);
  column->addWidget(input_);
  // The lines and the input stay together at the top however tall the body is.
  column->addStretch(1);
  // Puts the empty message and the hidden scroll area in place before any note has been read.
  setItems({});
}

// Rebuilds every row from the given list, so no row state outlives a call.
void _DailyChecklist::setItems(const QList<ChecklistItem>& items) {
  items_ = items;
  while (QLayoutItem* old = rowsLayout_->takeAt(0)) {
    // A click in a row can lead back here through changed_. Deleting later keeps the clicked
    // button and its handler alive until that click is done; the layout item itself is not a
    // QObject and goes at once.
    if (old->widget()) old->widget()->deleteLater();
    delete old;
  }
  for (const ChecklistItem& item : items_) {
    auto* row = new QWidget;
    row->setObjectName(item.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto* box = new HeroIconButton(
        item.done ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
        QString(), tone_);
    // The handlers hold their own copy of the id, since the loop's reference is gone by the time
    // of a click.
    const QString id = item.id;
    connect(box, &QAbstractButton::clicked, this, [this, id] { toggle(id); });
    auto* text = new QLabel(item.text);
    text->setTextFormat(Qt::PlainText);
    QFont font = text->font();
    font.setPixelSize(12);
    font.setStrikeOut(item.done);
    text->setFont(font);
    text->setStyleSheet(
        QStringLiteral("color: %1;").arg(noteColorHex(tone_, item.done ? 0.45 : 0.92)));
    text->setMinimumWidth(0);
    // The label's own width is ignored, so a long text is cut off instead of pushing the close
    // button out of the row.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* close = new HeroIconButton(QStringLiteral("close"), QString(), tone_);
    connect(close, &QAbstractButton::clicked, this, [this, id] { remove(id); });
    line->addWidget(box);
    line->addWidget(text, 1);
    line->addWidget(close);
    rowsLayout_->addWidget(row);
  }
  empty_->setVisible(items_.isEmpty());
  scroll_->setVisible(!items_.isEmpty());
  // Rows taken out above no longer count, even though their widgets still await deletion. Three
  // rows of 20 px with 2 px gaps want 64 px and get 54, the rest being scrolled to; a single such
  // row gets 20.
  const int wanted = rowsLayout_->sizeHint().height();
  scroll_->setFixedHeight(std::min(kNoteChecklistMaxHeight, std::max(0, wanted)));
}

// Blank text gives no new list, so nothing is written and the input stays as it is. Otherwise the
// input is emptied once the list has been handed on.
void _DailyChecklist::add() {
  const auto next = checklistWithLine(items_, input_->text());
  if (!next) return;
  changed_(*next);
  input_->clear();
}

// items_ stays unchanged here; the box shows its new state when setItems() brings the list back.
void _DailyChecklist::toggle(const QString& id) { changed_(checklistToggled(items_, id)); }

void _DailyChecklist::remove(const QString& id) { changed_(checklistWithout(items_, id)); }

// ---- DailyNoteTile ----

DailyNoteTile::DailyNoteTile(Container& container, QWidget* parent)
    : DailyNoteTile(container, makeQtSaveTimer(), parent) {}

// Builds the widgets first, then connects them, then listens to the cells, and runs the first
// build() last because it touches nearly all of them.
DailyNoteTile::DailyNoteTile(Container& container, std::unique_ptr<SaveTimer> saveTimer,
                             QWidget* parent)
    : QWidget(parent),
      container_(container),
      saveTimer_(std::move(saveTimer)),
      colors_(container.read(themeColorsProvider).state()) {
  const QRgb tone = colors_.onGlass;
  setFixedWidth(kNoteWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kNoteHeaderGap);

  auto* header = new QHBoxLayout;
  header->setSpacing(2);
  auto* sun = new HeroIconButton(QStringLiteral("wb_sunny"), QString(), tone);
  // Only an ornament: disabled, it takes no clicks.
  sun->setEnabled(false);
  label_ = new QPushButton;
  label_->setFlat(true);
  label_->setCursor(Qt::PointingHandCursor);
  // A click on the label leaves the keyboard focus where it was.
  label_->setFocusPolicy(Qt::NoFocus);
  label_->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 11px; font-weight: "
                                       "bold; border: none; padding: 0 2px; text-align: left; }")
                            .arg(noteColorHex(tone, 0.9)));
  before_ = new HeroIconButton(QStringLiteral("chevron_left"), QStringLiteral("The day before"), tone);
  after_ = new HeroIconButton(QStringLiteral("chevron_right"), QStringLiteral("The day after"), tone);
  today_ = new HeroIconButton(QStringLiteral("today"), QStringLiteral("Back to today"), tone);
  write_ = new HeroIconButton(QStringLiteral("notes"), QStringLiteral("Write"), tone);
  list_ = new HeroIconButton(QStringLiteral("checklist"), QStringLiteral("A list for today"), tone);
  for (QWidget* item : std::initializer_list<QWidget*>{sun, label_, before_, after_, today_}) {
    header->addWidget(item);
  }
  header->addStretch(1);
  header->addWidget(write_);
  header->addWidget(list_);
  column->addLayout(header);

  body_ = new QStackedWidget;
  body_->setObjectName(QStringLiteral("dailyNoteBody"));
  body_->setStyleSheet(QStringLiteral("#dailyNoteBody { background: %1; border: 1px solid %2; "
                                      "border-radius: 10px; }")
                           .arg(noteColorHex(0xFF000000, 0.22), noteColorHex(tone, 0.12)));
  field_ = new QPlainTextEdit;
  // Qt's own plain-text layout ignores a line height; the note reads at 1.4 lines.
  auto* document = new QTextDocument(field_);
  auto* spaced = new LineSpacedTextLayout(document);
  // QPlainTextEdit needs a document whose layout is already of its plain-text kind, so the layout
  // goes on before setDocument(). The document belongs to the field and the layout to the
  // document.
  document->setDocumentLayout(spaced);
  field_->setDocument(document);
  spaced->setLineHeight(kNoteLineHeight);
  field_->setPlaceholderText(QStringLiteral("Anything, before you decide where it belongs…"));
  field_->setFrameShape(QFrame::NoFrame);
  field_->setStyleSheet(QStringLiteral("background: transparent; color: %1; font-size: 12px;")
                            .arg(noteColorHex(tone, 1)));
  // 12 px text at 1.4 gives 16.8, rounded up to 17, so the field is between 3 * 17 + 12 = 63 and 4
  // * 17 + 12 = 80 px high.
  const int line = static_cast<int>(std::ceil(12 * kNoteLineHeight));
  field_->setMinimumHeight(3 * line + 12);
  field_->setMaximumHeight(4 * line + 12);
  checklist_ = new _DailyChecklist(tone, [this](const QList<ChecklistItem>& items) {
    // The list goes to the day its rows were built for, which is builtDay_, not to a day read
    // afresh at the click.
    reportNoteWrite(container_.read(taskRepositoryProvider)
                        ->markers()
                        .setDailyNoteChecklist(items, builtDay_));
  });
  body_->addWidget(field_);
  body_->addWidget(checklist_);
  column->addWidget(body_);

  connect(field_, &QPlainTextEdit::textChanged, this, [this] { onChanged(); });
  connect(label_, &QPushButton::clicked, this, [this] { _pickDay(); });
  connect(before_, &QAbstractButton::clicked, this, [this] { _goTo(shownDay().date().addDays(-1)); });
  connect(after_, &QAbstractButton::clicked, this, [this] { _goTo(shownDay().date().addDays(1)); });
  connect(today_, &QAbstractButton::clicked, this,
          [this] { _goTo(heroNow(container_).date()); });
  connect(write_, &QAbstractButton::clicked, this, [this] { setChecklistMode(false); });
  connect(list_, &QAbstractButton::clicked, this, [this] { setChecklistMode(true); });
  container.listen(dailyNoteProvider, this, [this](const auto&) { build(); });
  container.listen(dailyNoteDayProvider, this, [this](const auto&) { build(); });
  build();
}

// Without a pending save there is nothing to keep. The timer is cancelled first because its
// callback uses this tile.
DailyNoteTile::~DailyNoteTile() {
  if (!saveTimer_->pending()) return;
  saveTimer_->cancel();
  // Leaving the dashboard must not lose the last keys: write them now when they differ from what
  // that day holds.
  const bool sameDay = pendingDay_ == shownDay();
  // The comparison counts only when the text was typed on the shown day; text for another day is
  // written without it, as storedText() knows just the shown one.
  if (sameDay && pendingText_ == storedText()) return;
  reportNoteWrite(
      container_.read(taskRepositoryProvider)->markers().setDailyNote(pendingText_, pendingDay_));
}

QDateTime DailyNoteTile::shownDay() const { return container_.read(dailyNoteDayProvider); }

// The result points into the provider's value, so use it at once and do not keep it across a
// change of the cell.
const DailyNote* DailyNoteTile::shownNote() const {
  const auto* note = container_.read(dailyNoteProvider).valueOrNull();
  // A note of another day is the stream's last value before it caught up with a new day.
  if (!note || !*note || (*note)->day.date() != shownDay().date()) return nullptr;
  return &**note;
}

QString DailyNoteTile::storedText() const {
  const DailyNote* note = shownNote();
  return note ? note->description : QString();
}

QString DailyNoteTile::dayLabel() const { return label_->text(); }

// Goes through build() so that the visible page and the two highlights change together.
void DailyNoteTile::setChecklistMode(bool on) {
  checklistMode_ = on;
  build();
}

// Runs at construction, on each change of the note or the day, and on a mode switch, so it must be
// fit to run again at any time.
void DailyNoteTile::build() {
  const QDateTime day = shownDay();
  builtDay_ = day;
  const QDateTime now = heroNow(container_);
  label_->setText(dailyNoteDayLabel(day, now));
  today_->setVisible(day.date() != now.date());

  const QString stored = storedText();
  // Stored text replaces the field when nothing has been taken in for this day yet, or when the
  // user is not in the field. If "milk tea" is being typed while the store still reports "milk",
  // the focused field keeps "milk tea". Equal texts are left alone, so the cursor does not jump.
  if ((!takenIn_ || !field_->hasFocus()) && stored != field_->toPlainText()) {
    // setPlainText() emits textChanged at once; the flag makes onChanged() ignore it, or loading a
    // note would schedule a save of that same note.
    settingText_ = true;
    field_->setPlainText(stored);
    field_->moveCursor(QTextCursor::End);
    settingText_ = false;
    takenIn_ = true;
  } else if (!takenIn_ && container_.read(dailyNoteProvider).valueOrNull()) {
    // Here the field already equals the stored text, for example both empty. Only a loaded value
    // counts as taken in; while loading, the first real text may still enter a focused field.
    takenIn_ = true;
  }

  const DailyNote* note = shownNote();
  const QList<ChecklistItem> items =
      note ? decodeDailyChecklist(note->checklistJson) : QList<ChecklistItem>{};
  checklist_->setItems(items);
  const int open = openChecklistLines(items);
  list_->setBadge(open);
  list_->setToolTip(open > 0 ? QStringLiteral("%1 left today").arg(open)
                             : QStringLiteral("A list for today"));
  write_->setHighlighted(!checklistMode_);
  list_->setHighlighted(checklistMode_);
  // The cast gives both branches a common type, as the two pages are different widget classes.
  body_->setCurrentWidget(checklistMode_ ? static_cast<QWidget*>(checklist_) : field_);
}

// Day and text are recorded at the key press, not when the timer fires, so a later change of day
// cannot send the text elsewhere. Keys at 0 and 400 ms lead to one save at 1000 ms.
void DailyNoteTile::onChanged() {
  if (settingText_) return;
  pendingDay_ = shownDay();
  pendingText_ = field_->toPlainText();
  saveTimer_->start(kSaveDelayMs, [this] { savePending(); });
}

void DailyNoteTile::savePending() {
  reportNoteWrite(
      container_.read(taskRepositoryProvider)->markers().setDailyNote(pendingText_, pendingDay_));
}

// The order matters: shownDay() and storedText() follow the day cell, and the build() that its
// change sets off may overwrite the field. The text being left is therefore saved before the cell
// is set.
void DailyNoteTile::_goTo(const QDate& target) {
  // The direct write below takes the place of the delayed one.
  saveTimer_->cancel();
  const QDateTime leaving = shownDay();
  // Merely stepping through days writes nothing, because an untouched text equals the stored one.
  if (field_->toPlainText() != storedText()) {
    reportNoteWrite(container_.read(taskRepositoryProvider)
                        ->markers()
                        .setDailyNote(field_->toPlainText(), leaving));
  }
  // Cleared before the cell changes, so the new day's text can replace the old even if the field
  // has focus.
  takenIn_ = false;
  container_.set(dailyNoteDayProvider, dailyNoteMidnight(target));
}

// The range follows the shown year, not the current one: from a day in 2026 it runs from 1 January
// 2016 to 1 January 2036.
void DailyNoteTile::_pickDay() {
  const QDate shown = shownDay().date();
  DatePickRequest request;
  request.helpText = QStringLiteral("Which day's note?");
  request.initial = shown;
  request.first = QDate(shown.year() - kNoteYearsAround, 1, 1);
  request.last = QDate(shown.year() + kNoteYearsAround, 1, 1);
  // The answer can come after the tile is gone, so the callback checks the guarded pointer first.
  // No picked date leaves the day as it is.
  QPointer<DailyNoteTile> self(this);
  container_.read(pickersProvider)->pickDate(this, request, [self](std::optional<QDate> picked) {
    if (self && picked) self->_goTo(*picked);
  });
}

}  // namespace nolvex
