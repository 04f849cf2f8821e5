#include "widgets/game/ChallengePackImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/Ids.h"
#include "core/cells/Container.h"
#include "models/imports/ImportReaders.h"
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

// How long one turn of adding a pack's tasks may take before the window draws again.
constexpr int kPackTurnMs = 12;

QString countedDays(qint64 count) {
  return QString::number(count) + (count == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

void tellAdded(Container& container, const QPointer<QWidget>& view, const ChallengePack& pack,
               const TaskBlocks& added) {
  if (container.isAlive(hasAnyBlocksProvider)) container.refresh(hasAnyBlocksProvider);
  if (!view) return;
  if (!added.empty()) {
    const TaskBlock& first = added.front();
    container.read(timelineViewportProvider).centerOn(instantFrom(first.start));
    container.read(selectionProvider).selectOnly(first.id);
  }
  // " days added" for every number, one included.
  showSnackBar(container, view,
               pack.name + QStringLiteral(" — ") + QString::number(added.size()) +
                   QStringLiteral(" days added"));
}

// Adds the pack's days a few at a time, each its own "Create block" step, so that a long pack
// never holds the window; then says how it went.
class PackAdding final : public QObject {
 public:
  PackAdding(Container& container, QPointer<QWidget> view, ChallengePack pack, QDateTime start,
             std::function<void()> done)
      : QObject(QCoreApplication::instance()),
        container_(container),
        view_(std::move(view)),
        pack_(std::move(pack)),
        start_(std::move(start)),
        streakGroup_(newId()),
        done_(std::move(done)) {
    // Once per pass of the event loop, after the window's own events.
    turns_.setInterval(0);
    connect(&turns_, &QTimer::timeout, this, &PackAdding::turn);
    turns_.start();
  }

 private:
  void turn() {
    QElapsedTimer clock;
    clock.start();
    auto& imports = container_.read(taskRepositoryProvider)->imports();
    while (next_ < pack_.days.size() && clock.elapsed() < kPackTurnMs) {
      auto task = imports.importChallengeDay(pack_.days[next_++], start_, streakGroup_);
      if (!task) {
        printDiagnostic(QStringLiteral("could not add the challenge pack"), task.error());
        if (view_) {
          showSnackBar(container_, view_,
                       QStringLiteral("Couldn't add the pack — ") + task.error());
        }
        finish();
        return;
      }
      if (task.value()) added_.push_back(**task);
    }
    if (next_ < pack_.days.size()) return;
    tellAdded(container_, view_, pack_, added_);
    finish();
  }

  void finish() {
    turns_.stop();
    deleteLater();
    if (done_) std::exchange(done_, {})();
  }

  Container& container_;
  QPointer<QWidget> view_;
  ChallengePack pack_;
  QDateTime start_;
  QString streakGroup_;
  std::function<void()> done_;
  qsizetype next_ = 0;
  TaskBlocks added_;
  QTimer turns_;
};

}  // namespace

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
  auto* rowLayout = new QHBoxLayout(startRow_);
  rowLayout->setContentsMargins(10, 0, 10, 0);
  auto* icon =
      dialogText(QStringLiteral("calendar_today"), kPackStartIconPx, colors.accent, startRow_);
  QFont iconFont(kIconFontFamily);
  iconFont.setPixelSize(kPackStartIconPx);
  icon->setFont(iconFont);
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
  showChosen();

  connect(startRow_, &QPushButton::clicked, this, [this] { pickDate(); });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  connect(add_, &QPushButton::clicked, this, [this] {
    DialogLayer* layer = DialogLayer::of(this);
    if (!layer) return;
    emit accepted(chosen_);
    layer->dismiss();
  });
}

void ChallengePackStartDialog::showChosen() {
  startText_->setText(QStringLiteral("Starts ") + formatDateYear(chosen_));
}

void ChallengePackStartDialog::pickDate() {
  const QDate day = chosen_.date();
  const DatePickRequest request{QStringLiteral("Start on which day?"), day,
                                QDate(day.year() - 1, 1, 1), QDate(day.year() + 5, 1, 1)};
  QPointer<ChallengePackStartDialog> self(this);
  container_.read(pickersProvider)->pickDate(this, request, [self](std::optional<QDate> picked) {
    if (!self || !picked) return;
    self->chosen_ = picked->startOfDay();
    self->showChosen();
  });
}

void _askStart(Container& container, QWidget* over, const ChallengePack& pack,
               std::function<void(std::optional<QDateTime>)> answer) {
  const auto reply = answerOnce<std::optional<QDateTime>>(std::move(answer));
  if (!over) {
    reply(std::nullopt);
    return;
  }
  const QDateTime now = container.read(clockProvider)->now().toLocalTime();
  auto* dialog = new ChallengePackStartDialog(container, pack, now);
  auto* layer = new DialogLayer(container, over, dialog, kPackStartDialogSize);
  QObject::connect(dialog, &ChallengePackStartDialog::accepted, layer,
                   [reply](const QDateTime& start) { reply(start); });
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
}

void importChallengePack(Container& container, QWidget* from, std::function<void()> finished) {
  const auto end = std::make_shared<std::function<void()>>(std::move(finished));
  const auto finish = [end] {
    if (*end) std::exchange(*end, {})();
  };
  QPointer<QWidget> view(from);
  platformPlugin<FilePicker>(container)->openFiles(
      OpenDialogRequest{QString::fromLatin1(kPackOpenTitle), {QStringLiteral("json")}, false},
      [&container, view, finish](const QStringList& paths) {
        if (paths.size() != 1 || paths.first().trimmed().isEmpty()) {
          finish();
          return;
        }
        const QString path = paths.first();
        QtConcurrent::run(
            [path] { return readChallengePackFile(path, QFileInfo(path).fileName()); })
            .then(QCoreApplication::instance(),
                  [&container, view,
                   finish](const ImportReading<std::optional<ChallengePack>>& reading) {
                    using Kind = ImportReading<std::optional<ChallengePack>>::Kind;
                    if (reading.kind == Kind::unreadable) {
                      if (view) {
                        showSnackBar(
                            container, view,
                            QStringLiteral("Could not read that file — ") + reading.detail);
                      }
                      finish();
                      return;
                    }
                    if (!view) {
                      finish();
                      return;
                    }
                    if (reading.kind != Kind::read) {
                      showSnackBar(container, view, reading.detail);
                      finish();
                      return;
                    }
                    if (!*reading.content) {
                      showSnackBar(container, view, QString::fromLatin1(kNotAPackMessage),
                                   kPackNotAPackMs);
                      finish();
                      return;
                    }
                    const ChallengePack pack = **reading.content;
                    _askStart(container, view, pack,
                              [&container, view, pack, finish](std::optional<QDateTime> start) {
                                if (!start || !view) {
                                  finish();
                                  return;
                                }
                                new PackAdding(container, view, pack, *start, finish);
                              });
                  });
      });
}

}  // namespace nolvex
