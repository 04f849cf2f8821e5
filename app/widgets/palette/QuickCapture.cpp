/*
 * Each edit in the field runs refresh(), which parses the text anew and switches the body between
 * a help page and a reading of the text. Enter runs submit(), which parses again and does nothing
 * while the title is empty. No parse is stored: the chips, the title check and the created task
 * each go through parsed(), so they share the same rules but not the same moment. The constructor
 * builds both pages before its closing refresh(), because refresh() writes to the labels and
 * chips.
 */
#include "widgets/palette/QuickCapture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/palette/RevealTask.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "theme/ThemeColors.h"
#include "utils/dates/CaptureParser.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"
#include "widgets/palette/CaptureChip.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteOverlay.h"

namespace nolvex {
namespace {

const QString kReadyHints = QStringLiteral("Enter to create · Esc to cancel");
const QString kNameHints = QStringLiteral("Give it a name to create it · Esc to cancel");
const QString kNeedsName = QStringLiteral("Needs a name");

// Keeps the alpha, in the #AARRGGBB form that Qt style sheets read: 0x80FF0000 becomes
// "#80ff0000".
QString css(QRgb color) {
  return QColor::fromRgba(color).name(QColor::HexArgb);
}

}  // namespace

const QString QuickCapture::kHelp = QStringLiteral(
    "Type a task. Say when in plain language — \"tomorrow\", \"friday 2pm\",\n\"in 30m\", \"for 2 "
    "hours\" — or leave it out and it lands next half hour.");

QuickCapture::QuickCapture(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      colors_(container.read(themeColorsProvider).state()),
      field_(new PaletteField(QStringLiteral("bolt"),
                              QStringLiteral("review notes tomorrow 2pm for 90m"), colors_, this)),
      body_(new QStackedWidget(this)),
      footer_(new PaletteFooter(kNameHints, colors_, this)) {
  setObjectName(QStringLiteral("QuickCapture"));
  // Focus given to the sheet lands in the field, so typing can start without a click.
  setFocusProxy(field_);

  auto* help = new QLabel(kHelp, body_);
  help->setObjectName(QStringLiteral("CaptureHelp"));
  help->setTextFormat(Qt::PlainText);
  help->setWordWrap(true);
  QFont helpFont = help->font();
  helpFont.setPixelSize(12);
  help->setFont(helpFont);
  help->setStyleSheet(QStringLiteral("color: %1; padding: 14px 16px;").arg(css(colors_.textMuted)));
  help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The help has to be added first: refresh() and showsHelp() take index 0 for the help and index
  // 1 for the reading.
  body_->addWidget(help);

  auto* reading = new QWidget(body_);
  auto* column = new QVBoxLayout(reading);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  title_ = new QLabel(reading);
  title_->setObjectName(QStringLiteral("CaptureTitle"));
  // The title is the user's own text, and plain format keeps angle brackets in it from being drawn
  // as markup.
  title_->setTextFormat(Qt::PlainText);
  QFont titleFont = title_->font();
  titleFont.setPixelSize(15);
  titleFont.setWeight(QFont::DemiBold);
  title_->setFont(titleFont);
  column->addWidget(title_);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  dateChip_ = new CaptureChip(QStringLiteral("event"), colors_, reading);
  timeChip_ = new CaptureChip(QStringLiteral("schedule"), colors_, reading);
  durationChip_ = new CaptureChip(QStringLiteral("straighten"), colors_, reading);
  for (CaptureChip* chip : {dateChip_, timeChip_, durationChip_}) chips->addWidget(chip);
  chips->addStretch(1);
  column->addLayout(chips);
  column->addStretch(1);
  body_->addWidget(reading);

  layOutPaletteColumn(this, field_, body_, footer_, colors_);
  connect(field_, &PaletteField::changed, this, [this] { refresh(); });
  connect(field_, &PaletteField::submitted, this, [this] { submit(); });
  refresh();
}

// The clock is read on each call, so a relative phrase can give a later start at submit than the
// chips showed when it was typed.
ParsedCapture QuickCapture::parsed() const {
  return parseCapture(field_->text(), container_.read(clockProvider)->now());
}

bool QuickCapture::canSubmit() const {
  return !parsed().title.trimmed().isEmpty();
}

bool QuickCapture::showsHelp() const {
  return body_->currentIndex() == 0;
}

QString QuickCapture::titleLine() const {
  return title_->text();
}

void QuickCapture::refresh() {
  // Spaces alone count as empty. The title and chips keep their old values behind the help page
  // until there is text again.
  if (field_->text().trimmed().isEmpty()) {
    body_->setCurrentIndex(0);
    footer_->setHints(kNameHints);
    return;
  }
  const ParsedCapture capture = parsed();
  const QString title = capture.title.trimmed();
  title_->setText(title.isEmpty() ? kNeedsName : title);
  title_->setStyleSheet(
      QStringLiteral("color: %1;").arg(css(title.isEmpty() ? colors_.danger : colors_.text)));
  // The second argument is true where the text gave no date, time or length, which tells the chip
  // that its value was filled in and not typed.
  dateChip_->setValue(formatDate(capture.start), !capture.hasDate);
  timeChip_->setValue(formatClock(capture.start), !capture.hasTime);
  durationChip_->setValue(formatDuration(capture.duration), !capture.hasDuration);
  body_->setCurrentIndex(1);
  // The same trimmed-title test as in canSubmit(), so the footer offers Enter only when submit()
  // would act.
  footer_->setHints(title.isEmpty() ? kNameHints : kReadyHints);
}

void QuickCapture::submit() {
  if (!canSubmit()) return;
  // Start and end both come from this one parse, so they rest on the same reading of the clock.
  const ParsedCapture capture = parsed();
  NewBlockOptions options;
  options.title = capture.title.trimmed();
  const Result<TaskBlock> stored = container_.read(taskRepositoryProvider)
                                       ->tasks()
                                       .createBlock(capture.start, capture.end(), options);
  if (!stored) {
    printDiagnostic(QStringLiteral("could not create the task"), stored.error());
    footer_->showProblem(QStringLiteral("The task could not be saved."));
    return;
  }
  // The container and the signal are still used after dismiss(), so the sheet has to outlive that
  // call. With no open overlay the step is skipped, and the task is still revealed and announced.
  if (PaletteOverlay* overlay = openOverlayOf(this)) overlay->dismiss();
  revealTask(container_, *stored);
  emit created(*stored);
}

}  // namespace nolvex
