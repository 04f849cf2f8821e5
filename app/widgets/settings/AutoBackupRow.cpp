/*
 * Shows one line on the daily backup and a button that opens its folder. refresh() reads the
 * folder and the newest copy on a worker thread, then the answer returns to the application's
 * thread, where it sets folder_, the text and the visibility together. openFolder() relies on the
 * folder_ left by the latest accepted answer. The row starts hidden and stays so when no folder is
 * found.
 */
#include "widgets/settings/AutoBackupRow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/LinkLauncher.h"
#include "platform/PlatformCells.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "utils/backup/AutoBackup.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;

namespace {

constexpr int kBackupShieldPx = 16;

struct AutoBackupFacts {
  std::optional<QString> folder;
  std::optional<QDateTime> last;
};

// Runs on the worker, so it touches no widget. Taking the shared pointer by value keeps the
// folders alive until the read is done, even if the container lets go of them.
AutoBackupFacts readAutoBackupFacts(std::shared_ptr<const AppFolders> folders) {
  // A null pointer is turned into a failed result, so it takes the same path as a documents folder
  // that cannot be found: both end as an empty optional.
  const Result<QString> documents =
      folders ? folders->documents() : Result<QString>::failure(QStringLiteral("no folders"));
  const std::optional<QString> documentsFolder =
      documents ? std::optional<QString>(*documents) : std::nullopt;
  return {AutoBackup::folder(documentsFolder), AutoBackup::lastBackup(documentsFolder)};
}

}  // namespace

QString autoBackupLine(const std::optional<QDateTime>& lastBackup) {
  if (!lastBackup)
    return QStringLiteral("Daily backup is on. The first copy is made shortly after launch.");
  // The number kept is the constant kKept, not a count of the copies found.
  return QStringLiteral("Daily backup is on · last ") + formatDate(*lastBackup) +
         QStringLiteral(" · %1 kept").arg(AutoBackup::kKept);
}

AutoBackupRow::AutoBackupRow(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("autoBackupRow"));
  const TarpinColors& colors = settingsColors(container);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(S::kButtonGap);
  auto* shield = new QLabel(QStringLiteral("verified_user"));
  shield->setStyleSheet(QStringLiteral("font-family: '%1'; font-size: %2px; color: %3;")
                            .arg(kIconFontFamily)
                            .arg(kBackupShieldPx)
                            .arg(styleSheetColor(colors.success)));
  text_ = new QLabel;
  text_->setObjectName(QStringLiteral("autoBackupText"));
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                           .arg(styleSheetColor(colors.textSecondary))
                           .arg(S::kNoteTextSize));
  open_ = new QPushButton(QStringLiteral("Open folder"));
  open_->setObjectName(QStringLiteral("autoBackupOpen"));
  open_->setCursor(Qt::PointingHandCursor);
  open_->setFlat(true);
  open_->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: %2px; border: none; "
                                      "font-weight: 600; padding: 2px 4px; }")
                           .arg(styleSheetColor(colors.accent))
                           .arg(S::kNoteTextSize));
  connect(open_, &QPushButton::clicked, this, [this] { openFolder(); });
  row->addWidget(shield);
  row->addWidget(text_, 1);
  row->addWidget(open_);
  // Until both answers are there the line shows nothing.
  setVisible(false);
  refresh();
}

void AutoBackupRow::refresh() {
  // Numbers each request so that only the newest may answer. If refresh() runs twice, the counter
  // stands at 2, and a late answer carrying 1 is dropped instead of overwriting the newer one.
  const int generation = ++generation_;
  QPointer<AutoBackupRow> self(this);
  // The provider is read here, before the work is handed over, so the worker never uses the
  // container. Naming the application object as context brings the continuation back to its
  // thread.
  QtConcurrent::run(readAutoBackupFacts, container_.read(appFoldersProvider))
      .then(QCoreApplication::instance(), [self, generation](const AutoBackupFacts& facts) {
        // The pointer is null once the row has been destroyed. The generation is compared second
        // because it is read through that pointer.
        if (!self || generation != self->generation_) return;
        self->folder_ = facts.folder;
        if (!facts.folder) {
          self->setVisible(false);
          return;
        }
        self->text_->setText(autoBackupLine(facts.last));
        self->setVisible(true);
      });
}

void AutoBackupRow::openFolder() {
  // Until an answer has brought a folder there is nothing to open, so the call does nothing.
  if (!folder_) return;
  // The folder is made by the first automatic run; before that, it is made here so that there
  // is something to open.
  QDir().mkpath(*folder_);
  if (!platformPlugin<LinkLauncher>(container_)->openFile(*folder_)) {
    printDiagnostic(QStringLiteral("could not open the backup folder"), *folder_);
  }
}

}  // namespace nolvex
