/*
 * Asks how a task went and passes the answer to the habit store. The constructor builds the whole
 * sheet and connects its buttons; a click then leads to grade or turnOffSpacing. Both make one
 * store call and end in one of two ways: success closes the overlay, while failure is reported and
 * leaves the sheet open for another try.
 */
#include "widgets/palette/AdaptiveReviewSheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/SheetText.h"
#include "widgets/palette/SheetTintedButton.h"

namespace nolvex {
namespace {

const QString kAdaptiveFooter =
    QStringLiteral("Grading completes this one and spawns the next occurrence · Esc to cancel");

struct AdaptiveGradeLook {
  AdaptiveGrade grade;
  const char* label;
  // A pointer to a member, not a colour, so the constant table can name a theme colour whose value
  // is known only when the sheet is built.
  QRgb TarpinColors::*color;
};

// The order here is the order of the buttons on screen, and it also indexes grades_, so
// gradeButton relies on both staying in step. The loops count to four, so a new entry needs them
// changed too.
constexpr AdaptiveGradeLook kAdaptiveGrades[] = {
    {AdaptiveGrade::again, "Again", &TarpinColors::danger},
    {AdaptiveGrade::hard, "Hard", &TarpinColors::accent},
    {AdaptiveGrade::good, "Good", &TarpinColors::accent2},
    {AdaptiveGrade::easy, "Easy", &TarpinColors::success},
};

}  // namespace

// The task is taken by value and moved into the sheet, which works from that snapshot. Later store
// calls use only its id.
AdaptiveReviewSheet::AdaptiveReviewSheet(Container& container, TaskBlock task, QWidget* parent)
    : QWidget(parent),
      container_(container),
      task_(std::move(task)),
      colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("AdaptiveReviewSheet"));
  // The sheet itself takes the keyboard, and the turn-off button below refuses focus so that a
  // click leaves it there.
  setFocusPolicy(Qt::StrongFocus);
  using namespace PaletteMetrics;

  auto* header = new QWidget(this);
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(kSheetPadX, 14, kSheetPadX, 12);
  headerColumn->setSpacing(4);
  auto* titleLine = new QHBoxLayout;
  titleLine->setSpacing(10);
  titleLine->addWidget(new ThemedIcon(container_, QStringLiteral("style"), kSheetHeaderIconPx,
                                      colors_.accent2, header));
  auto* title = new SheetLine(shownTitle(), kSheetTitlePx, QFont::Bold, colors_.text, header);
  title->setObjectName(QStringLiteral("AdaptiveReviewTitle"));
  titleLine->addWidget(title, 1);
  headerColumn->addLayout(titleLine);
  auto* question = new SheetLine(QStringLiteral("How did it go?"), kSheetRowTextPx, QFont::Normal,
                                 colors_.textSecondary, header);
  headerColumn->addWidget(question);

  auto* body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(kSheetPadX, 14, kSheetPadX, 6);
  bodyColumn->setSpacing(8);
  auto* gradeRow = new QHBoxLayout;
  gradeRow->setSpacing(kGradeGap);
  for (int i = 0; i < 4; ++i) {
    const AdaptiveGradeLook& look = kAdaptiveGrades[i];
    auto* button = new SheetTintedButton(QString::fromUtf8(look.label), colors_.*(look.color),
                                         kGradeTintAlpha, kGradeBorderAlpha, body);
    // The grade is copied into the lambda because look is a local reference that ends with the
    // loop pass. The copy hides the method of the same name, hence this->grade.
    connect(button, &QAbstractButton::clicked, this,
            [this, grade = look.grade] { this->grade(grade); });
    gradeRow->addWidget(button, 1);
    grades_[i] = button;
  }
  bodyColumn->addLayout(gradeRow);
  auto* turnOff = new QPushButton(QStringLiteral("Turn off adaptive spacing for this task"), body);
  turnOff->setObjectName(QStringLiteral("AdaptiveTurnOff"));
  turnOff->setFlat(true);
  turnOff->setCursor(Qt::PointingHandCursor);
  turnOff->setFocusPolicy(Qt::NoFocus);
  QFont small = turnOff->font();
  small.setPixelSize(kSheetSubtitlePx);
  turnOff->setFont(small);
  // HexArgb writes the colour as #AARRGGBB, which keeps its alpha. The default format would drop
  // it. The colours become fixed text here.
  turnOff->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                     "padding: 4px 0; } QPushButton:hover { color: %2; }")
          .arg(QColor::fromRgba(colors_.textMuted).name(QColor::HexArgb),
               QColor::fromRgba(colors_.textSecondary).name(QColor::HexArgb)));
  connect(turnOff, &QAbstractButton::clicked, this, [this] { turnOffSpacing(); });
  bodyColumn->addWidget(turnOff, 0, Qt::AlignHCenter);
  turnOff_ = turnOff;

  layOutPaletteColumn(this, header, body, new PaletteFooter(kAdaptiveFooter, colors_, this),
                      colors_);
}

// The width is the palette's maximum, whatever the contents ask for. The height still comes from
// the layout.
QSize AdaptiveReviewSheet::sizeHint() const {
  return QSize(PaletteMetrics::kCardMaxWidth, QWidget::sizeHint().height());
}

QString AdaptiveReviewSheet::shownTitle() const {
  return sheetTaskTitle(task_.title, QStringLiteral("Untitled task"));
}

// Finds the button by the grade's position in the table and gives null for a grade that is not
// listed.
QAbstractButton* AdaptiveReviewSheet::gradeButton(AdaptiveGrade grade) const {
  for (int i = 0; i < 4; ++i) {
    if (kAdaptiveGrades[i].grade == grade) return grades_[i];
  }
  return nullptr;
}

void AdaptiveReviewSheet::grade(AdaptiveGrade grade) {
  const Result<TaskBlock> next =
      container_.read(taskRepositoryProvider)->habits().reviewAdaptive(task_.id, grade);
  // The returned occurrence is not used here; only success or failure matters.
  if (!next) {
    reportFailure(QStringLiteral("Could not grade this task — it may have been removed."),
                  QStringLiteral("could not grade the task"), next.error());
    return;
  }
  closeIfOpen();
}

void AdaptiveReviewSheet::turnOffSpacing() {
  const auto changed =
      container_.read(taskRepositoryProvider)->habits().disableAdaptiveSpacing(task_.id);
  if (!changed) {
    reportFailure(QStringLiteral("Could not turn off adaptive spacing."),
                  QStringLiteral("could not turn off adaptive spacing"), changed.error());
    return;
  }
  // The call can succeed and still answer false, which means no block had this id. That is a
  // separate case from an error, so it gets its own message and builds its own error text.
  if (!*changed) {
    reportFailure(QStringLiteral("Could not turn off adaptive spacing — the task is gone."),
                  QStringLiteral("could not turn off adaptive spacing"),
                  QStringLiteral("No block with id ") + task_.id);
    return;
  }
  closeIfOpen();
}

// Does nothing when the sheet is not inside an overlay. Callers make this their last step and
// touch no member afterwards.
void AdaptiveReviewSheet::closeIfOpen() {
  if (PaletteOverlay* overlay = openOverlayOf(this)) overlay->dismiss();
}

// The sentence is for the user and appears in the snack bar. The phrase and the raw error go only
// to the diagnostic output.
void AdaptiveReviewSheet::reportFailure(const QString& sentence, const QString& phrase,
                                        const QString& error) {
  printDiagnostic(phrase, error);
  showSnackBar(container_, this, sentence);
}

}  // namespace nolvex
