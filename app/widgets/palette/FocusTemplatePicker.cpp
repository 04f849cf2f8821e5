/*
 * Offers built-in focus templates in two groups and a custom row, with an optional title on top.
 * Clicking a template row or starting the custom row leads to start(), which has the repository
 * create the session from the next whole minute. On success the overlay closes, the first block is
 * selected and the timeline is centred on the middle of the session. On failure the picker stays
 * open with a message in the footer.
 */
#include "widgets/palette/FocusTemplatePicker.h"

#include <QDateTime>
#include <QScrollArea>
#include <QVBoxLayout>
#include <chrono>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "models/palette/FocusTemplate.h"
#include "models/timeline/Instant.h"
#include "state/repository/TaskFocusStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ThemeColors.h"
#include "widgets/palette/FocusCustomRow.h"
#include "widgets/palette/FocusPickerStyle.h"
#include "widgets/palette/FocusTemplateRow.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/SheetBody.h"
#include "widgets/palette/SheetText.h"

namespace nolvex {
namespace {

const QString kFocusPickerFooter = QStringLiteral(
    "Sprints and breaks land as normal blocks — drag, split or delete them like anything else");
// The first this many built-in templates answer "how long", the rest are rhythms.
constexpr int kFocusLengthTemplates = 4;

SheetLine* focusGroupLabel(const QString& text, QRgb color, QWidget* parent) {
  using namespace FocusPickerStyle;
  // The capitals are part of the stored text, so groupLabels() returns them in upper case too.
  auto* label = new SheetLine(text.toUpper(), kGroupLabelPx, QFont::Bold, color, parent);
  label->setObjectName(QStringLiteral("FocusGroupLabel"));
  QFont spaced = label->font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, kGroupLabelSpacing);
  label->setFont(spaced);
  // Sets the same text once more now that the font has its letter spacing, as the constructor
  // received it before.
  label->setFullText(label->fullText());
  label->setContentsMargins(kRowPadX, 6, kRowPadX, 2);
  return label;
}

}  // namespace

// The field and the footer both take colors_, so it has to be initialised before them.
FocusTemplatePicker::FocusTemplatePicker(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      colors_(container.read(themeColorsProvider).state()),
      title_(new PaletteField(QStringLiteral("local_fire_department"),
                              QStringLiteral("What are you working on? (optional)"), colors_,
                              this)),
      footer_(new PaletteFooter(kFocusPickerFooter, colors_, this)) {
  setObjectName(QStringLiteral("FocusTemplatePicker"));
  title_->setIconColor(colors_.accent);
  // Focus given to the picker goes to the title field, ready for typing.
  setFocusProxy(title_);

  const SheetBody body = makeSheetBody(this, QStringLiteral("FocusTemplateBody"), 6);
  // The three helpers capture locals by reference and may be used only within this constructor.
  auto addGroup = [&](const QString& label) {
    SheetLine* group = focusGroupLabel(label, colors_.textMuted, body.rows);
    groups_.append(group);
    body.column->addWidget(group);
  };
  auto addGap = [&] { body.column->addSpacing(FocusPickerStyle::kGroupGap); };
  auto addRow = [&](const FocusTemplate& shape) {
    auto* row = new FocusTemplateRow(shape, colors_, body.rows);
    // The template is copied into the closure, because the click comes after the helper's
    // reference has ended.
    connect(row, &QAbstractButton::clicked, this, [this, shape] { start(shape); });
    rows_.append(row);
    body.column->addWidget(row);
  };

  const QList<FocusTemplate>& builtIn = builtInFocusTemplates();
  addGroup(QStringLiteral("How long have you got?"));
  // With six templates, indexes 0 to 3 go here and 4 and 5 into the next group; the size check
  // covers a list shorter than four.
  for (int i = 0; i < builtIn.size() && i < kFocusLengthTemplates; ++i) addRow(builtIn[i]);
  addGap();
  addGroup(QStringLiteral("Or pick a rhythm"));
  // Adds nothing when there are four templates or fewer; the group label stays.
  for (int i = kFocusLengthTemplates; i < builtIn.size(); ++i) addRow(builtIn[i]);
  addGap();
  addGroup(QStringLiteral("Your own"));
  custom_ = new FocusCustomRow(colors_, body.rows);
  // The custom row's template takes the same path as a built-in one.
  connect(custom_, &FocusCustomRow::startRequested, this,
          [this](const FocusTemplate& shape) { start(shape); });
  body.column->addWidget(custom_);
  body.column->addStretch(1);

  layOutPaletteColumn(this, title_, body.scroll, footer_, colors_);
}

QSize FocusTemplatePicker::sizeHint() const {
  return QSize(PaletteMetrics::kCardMaxWidth, PaletteMetrics::kCardMaxHeight);
}

QStringList FocusTemplatePicker::groupLabels() const {
  QStringList labels;
  // The cast holds because addGroup, which fills groups_, appends only SheetLine widgets; any
  // other kind of widget there would break it.
  for (QWidget* group : groups_) labels.append(static_cast<SheetLine*>(group)->fullText());
  return labels;
}

QDateTime FocusTemplatePicker::nextWholeMinute(const QDateTime& moment) {
  // Milliseconds into the current minute. The remainder is negative for moments before 1970, which
  // the next line corrects by adding a minute.
  const qint64 intoMinute = moment.toMSecsSinceEpoch() % 60000;
  // The result lies strictly later: 12:00:20 gains 40 seconds and becomes 12:01:00, while exactly
  // 12:00:00 gains a full minute. One millisecond before the epoch gives -1, then 59999, and gains
  // 1.
  return moment.addMSecs(60000 - (intoMinute < 0 ? intoMinute + 60000 : intoMinute));
}

void FocusTemplatePicker::start(const FocusTemplate& shape) {
  // The clock comes from the container, so the start time follows whatever clock is provided
  // there.
  const QDateTime begin = nextWholeMinute(container_.read(clockProvider)->now());
  const Result<TaskBlocks> session = container_.read(taskRepositoryProvider)
                                         ->focus()
                                         .createFocusSession(begin, shape, title_->text());
  // Returning here leaves the overlay open, with the title and the custom values intact for
  // another try.
  if (!session) {
    printDiagnostic(QStringLiteral("could not start the focus session"), session.error());
    footer_->showProblem(QStringLiteral("The focus session could not be started."));
    return;
  }
  PaletteOverlay* overlay = openOverlayOf(this);
  // The empty check protects front() below; without an open overlay the session exists, but the
  // selection and the timeline stay as they are.
  if (!overlay || session->empty()) return;
  // container_ is still used after this call, so dismissing must not delete the picker at once.
  overlay->dismiss();
  const TaskBlock& first = session->front();
  container_.read(selectionProvider).selectOnly(first.id);
  // The repository may move the whole run past a busy stretch; the centre follows it.
  const qint64 halfSeconds = std::chrono::seconds(shape.total()).count() / 2;
  // Half of the template's total is added to the first block's start as stored, not to the
  // requested time: a total of 130 minutes is 7800 seconds, so the centre lies 3900 seconds in.
  container_.read(timelineViewportProvider).centerOn(instantFrom(first.start.addSecs(halfSeconds)));
}

}  // namespace nolvex
