/*
 * Takes a pack from a file to the timeline in stages that each hand over by callback: the picker
 * gives a path, a worker reads and decodes it, a dialog settles the start, and the repository adds
 * the tasks. Widgets and the container are touched on the application's thread alone; the worker
 * gets a path and returns plain data. The caller's widget is held through a guarded pointer and
 * checked again after each wait. Each way out calls the shared finish function, so a new early
 * return must do so too.
 */
#include "widgets/game/ChallengePackImport.h"

#include <QCoreApplication>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/timeline/Instant.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/repository/ImportStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/import/ImportFileText.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/pickers/Pickers.h"

namespace nolvex {
namespace {

constexpr QSize kPackStartDialogSize{380, 250};
constexpr int kPackStartBodyPx = 13;
constexpr int kPackDescriptionPx = 12;
constexpr int kPackStartRowHeight = 40;
constexpr int kPackStartIconPx = 18;
constexpr int kPackNotAPackMs = 4000;
constexpr const char* kPackOpenTitle = "Import challenge pack";
constexpr const char* kNotAPackMessage = "That isn't a Nolvex challenge pack";

// Gives "1 day" for 1 and the plural for other counts, so 0 reads "0 days".
QString countedDays(qint64 count) {
  return QString::number(count) + (count == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

// What the worker hands back: the text could not be read (with the reason), it was no pack, or
// the pack.
struct PackFileReading {
  // readPackFile sets at most one of the two. With both empty, the file was readable but held no
  // pack.
  std::optional<QString> readError;
  std::optional<ChallengePack> pack;
};

// Runs on a worker thread, so it must not touch the container or any widget.
PackFileReading readPackFile(const QString& path) {
  const Result<QString> text = readImportText(path);
  if (!text) {
    // An empty reason is replaced so that the message built from it does not end after its dash.
    return {text.error().isEmpty() ? QStringLiteral("unknown error") : text.error(), std::nullopt};
  }
  // A value of the wrong type makes the text as much a non-pack as text that is not JSON.
  const auto decoded = ChallengePack::decode(*text);
  // The decoder's own reason is dropped; the user is told just that the file is no pack.
  if (!decoded) return {std::nullopt, std::nullopt};
  return {std::nullopt, decoded.value()};
}

// Stores the tasks first and then shows them. Once the import has succeeded, a missing view skips
// the display steps but undoes nothing.
void addPack(Container& container, const QPointer<QWidget>& view, const ChallengePack& pack,
             const QDateTime& start) {
  auto added = container.read(taskRepositoryProvider)->imports().importChallengePack(pack, start);
  if (!added) {
    printDiagnostic(QStringLiteral("could not add the challenge pack"), added.error());
    if (view)
      showSnackBar(container, view, QStringLiteral("Couldn't add the pack — ") + added.error());
    return;
  }
  // These may be the first blocks in the database, so a live cell that answers whether there are
  // any has to read again. It comes before the view check because the data has changed even if the
  // window is gone.
  if (container.isAlive(hasAnyBlocksProvider)) container.refresh(hasAnyBlocksProvider);
  if (!view) return;
  // front() needs a non-empty list. If nothing was added, the viewport and the selection stay as
  // they are and the message says "0 days added".
  if (!added->empty()) {
    const TaskBlock& first = added->front();
    container.read(timelineViewportProvider).centerOn(instantFrom(first.start));
    container.read(selectionProvider).selectOnly(first.id);
  }
  // Counts the tasks the repository returned, not the days listed in the pack.
  showSnackBar(container, view,
               pack.name + QStringLiteral(" — ") + countedDays(qint64(added->size())) +
                   QStringLiteral(" added"));
}

}  // namespace

// The first number counts the pack's entries and the second is its length, so they differ when
// there are free days between the entries.
QString challengePackSpanText(const ChallengePack& pack) {
  return countedDays(pack.days.size()) + QStringLiteral(" over ") + countedDays(pack.length()) +
         QStringLiteral(" of your timeline.");
}

ChallengePackStartDialog::ChallengePackStartDialog(Container& container, const ChallengePack& pack,
                                                   QDateTime start, QWidget* parent)
    : QWidget(parent), container_(container), chosen_(std::move(start)) {
  setObjectName(QStringLiteral("ChallengePackStartDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(DialogMetrics::kHeaderGap);
  column->addWidget(dialogText(pack.name, DialogMetrics::kTitlePx, colors.text, this, QFont::Bold));
  // Without a description no label is added, which also avoids an extra gap in the column.
  if (!pack.description.isEmpty()) {
    QLabel* description =
        dialogText(pack.description, kPackDescriptionPx, colors.textSecondary, this);
    description->setWordWrap(true);
    column->addWidget(description);
  }
  span_ = dialogText(challengePackSpanText(pack), kPackStartBodyPx, colors.textSecondary, this);
  span_->setWordWrap(true);
  column->addWidget(span_);

  startRow_ = new QPushButton(this);
  startRow_->setObjectName(QStringLiteral("packStartRow"));
  startRow_->setCursor(Qt::PointingHandCursor);
  startRow_->setFixedHeight(kPackStartRowHeight);
  startRow_->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; "
                                          "border-radius: 8px; }")
                               .arg(cssColor(colors.surface), cssColor(colors.border)));
  // The row is a real button with labels laid out inside it, so it keeps a button's click and
  // keyboard handling.
  auto* rowLayout = new QHBoxLayout(startRow_);
  rowLayout->setContentsMargins(10, 0, 10, 0);
  auto* icon =
      dialogText(QStringLiteral("calendar_today"), kPackStartIconPx, colors.accent, startRow_);
  // The icon is a piece of text, so its label needs the icon font in place of the one dialogText
  // gave it.
  QFont iconFont(kIconFontFamily);
  iconFont.setPixelSize(kPackStartIconPx);
  icon->setFont(iconFont);
  // Both labels let the mouse through; otherwise they would cover the button and take its hover
  // and cursor.
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  startText_ = dialogText(QString(), kPackStartBodyPx, colors.text, startRow_);
  startText_->setAttribute(Qt::WA_TransparentForMouseEvents);
  rowLayout->addWidget(icon);
  rowLayout->addWidget(startText_, 1);
  column->addWidget(startRow_);
  column->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  add_ = dialogButton(QStringLiteral("Add to my timeline"), DialogButtonKind::Accent, colors, this);
  buttons->addWidget(cancel_);
  buttons->addWidget(add_);
  column->addLayout(buttons);
  // The start label was created empty and gets its first text here.
  showChosen();

  connect(startRow_, &QPushButton::clicked, this, [this] { pickDate(); });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  connect(add_, &QPushButton::clicked, this, [this] {
    DialogLayer* layer = DialogLayer::of(this);
    if (!layer) return;
    // Sent before the layer is dismissed, since the dismissal brings an empty reply that must not
    // come first.
    emit accepted(chosen_);
    layer->dismiss();
  });
}

// Has to be called after each change of chosen_, or the row would show a different day from the
// one that is accepted.
void ChallengePackStartDialog::showChosen() {
  startText_->setText(QStringLiteral("Starts ") + formatDateYear(chosen_));
}

void ChallengePackStartDialog::pickDate() {
  const QDate day = chosen_.date();
  // The range runs from 1 January of the year before the chosen day to 1 January five years after
  // it: a day in 2024 allows 2023-01-01 to 2029-01-01. It follows the current choice, so picking a
  // day in 2028 and opening the picker again moves it to 2027-01-01 to 2033-01-01.
  const DatePickRequest request{QStringLiteral("Start on which day?"), day,
                                QDate(day.year() - 1, 1, 1), QDate(day.year() + 5, 1, 1)};
  // The dialog may be closed before the picker answers; the guarded pointer turns a late answer
  // into nothing.
  QPointer<ChallengePackStartDialog> self(this);
  container_.read(pickersProvider)->pickDate(this, request, [self](std::optional<QDate> picked) {
    if (!self || !picked) return;
    // The dialog opens with the current time of day, but a picked day starts at its first moment.
    // Opened at 14:30, the choice keeps 14:30 until a day is picked, even if that day is today.
    self->chosen_ = picked->startOfDay();
    self->showChosen();
  });
}

void _askStart(Container& container, QWidget* over, const ChallengePack& pack,
               std::function<void(std::optional<QDateTime>)> answer) {
  // Accepting and closing both end in this reply, and the accepted start comes first. The empty
  // reply that follows is the one answerOnce has to swallow.
  const auto reply = answerOnce<std::optional<QDateTime>>(std::move(answer));
  if (!over) {
    reply(std::nullopt);
    return;
  }
  // Converted to local time so that the day shown, and the day the picker opens on, is the user's
  // own: 23:30 UTC is already the next day at UTC+2.
  const QDateTime now = container.read(clockProvider)->now().toLocalTime();
  auto* dialog = new ChallengePackStartDialog(container, pack, now);
  auto* layer = new DialogLayer(container, over, dialog, kPackStartDialogSize);
  QObject::connect(dialog, &ChallengePackStartDialog::accepted, layer,
                   [reply](const QDateTime& start) { reply(start); });
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
}

void importChallengePack(Container& container, QWidget* from, std::function<void()> finished) {
  // The callbacks below copy finish, and through the shared pointer the copies refer to one
  // function.
  const auto end = std::make_shared<std::function<void()>>(std::move(finished));
  const auto finish = [end] {
    // Empties the shared function before calling it, so a second call finds nothing to run, even
    // one made from inside the callback. An empty function passed by the caller is skipped.
    if (*end) std::exchange(*end, {})();
  };
  QPointer<QWidget> view(from);
  platformPlugin<FilePicker>(container)->openFiles(
      OpenDialogRequest{QString::fromLatin1(kPackOpenTitle), {QStringLiteral("json")}, false},
      [&container, view, finish](const QStringList& paths) {
        // A cancelled picker ends here without a message.
        if (paths.size() != 1 || paths.first().trimmed().isEmpty()) {
          finish();
          return;
        }
        // Reading happens on a worker so that a slow file does not block the window; the
        // continuation is brought back to the application's thread, where widgets may be used.
        QtConcurrent::run(readPackFile, paths.first())
            .then(QCoreApplication::instance(), [&container, view,
                                                 finish](const PackFileReading& reading) {
              if (reading.readError) {
                if (view) {
                  showSnackBar(container, view,
                               QStringLiteral("Could not read that file — ") + *reading.readError);
                }
                finish();
                return;
              }
              // With the window gone there is nowhere to ask for a start, so even a good pack is
              // dropped.
              if (!view) {
                finish();
                return;
              }
              if (!reading.pack) {
                showSnackBar(container, view, QString::fromLatin1(kNotAPackMessage),
                             kPackNotAPackMs);
                finish();
                return;
              }
              // Copied because the reading belongs to this continuation, while the dialog answers
              // after it has returned.
              const ChallengePack pack = *reading.pack;
              _askStart(container, view, pack,
                        [&container, view, pack, finish](std::optional<QDateTime> start) {
                          // The view is tested again after the wait for an answer. If it has gone
                          // by now, nothing is added even though a start was accepted.
                          if (start && view) addPack(container, view, pack, *start);
                          finish();
                        });
            });
      });
}

}  // namespace nolvex
