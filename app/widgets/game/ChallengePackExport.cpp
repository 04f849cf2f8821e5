/*
 * Runs the export as a chain of callbacks: a dialog in a modal layer yields a name or nothing, the
 * repository builds the pack from the ids, and the export service writes the encoded text and
 * reports back later. Each step starts when the one before has succeeded. The starting widget may
 * be destroyed along the way, so it is held through a guarded pointer and tested before a message
 * is shown in it, while the container is held by reference and must outlive the chain.
 */
#include "widgets/game/ChallengePackExport.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/challenge/ChallengePack.h"
#include "models/export/ExportService.h"
#include "state/export/TimelineExportRun.h"
#include "state/repository/ImportStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {
namespace {

constexpr QSize kPackNameDialogSize{380, 220};
constexpr int kPackNameBodyPx = 13;
constexpr const char* kPackSaveTitle = "Save challenge pack";
constexpr const char* kPackPrefix = "nolvex-pack";

}  // namespace

ChallengePackNameDialog::ChallengePackNameDialog(Container& container, int taskCount,
                                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ChallengePackNameDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(DialogMetrics::kHeaderGap);
  title_ = dialogText(QStringLiteral("Share as a challenge"), DialogMetrics::kTitlePx, colors.text,
                      this, QFont::Bold);
  column->addWidget(title_);
  // "tasks" for every number, one included.
  body_ = dialogText(QStringLiteral("These %1 tasks become a pack anyone can import, starting on "
                                    "whichever day they choose.")
                         .arg(taskCount),
                     kPackNameBodyPx, colors.textSecondary, this);
  body_->setWordWrap(true);
  column->addWidget(body_);
  field_ = new QLineEdit(this);
  field_->setPlaceholderText(QStringLiteral("e.g. 30-day reading challenge"));
  field_->setStyleSheet(
      QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid "
                     "%3; border-radius: 6px; padding: 5px 8px; }")
          .arg(cssColor(colors.text), cssColor(colors.surface), cssColor(colors.border)));
  column->addWidget(field_);
  column->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  save_ = dialogButton(QStringLiteral("Save pack"), DialogButtonKind::Accent, colors, this);
  buttons->addWidget(cancel_);
  buttons->addWidget(save_);
  column->addLayout(buttons);
  // Cancelling emits nothing itself. The empty answer comes from the layer's finished signal, the
  // same way as for any other dismissal.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  // The button and Enter share one path, so both trim the name and close the dialog alike.
  connect(save_, &QPushButton::clicked, this, [this] { submit(); });
  connect(field_, &QLineEdit::returnPressed, this, [this] { submit(); });
}

// Works only inside a DialogLayer; without one nothing is emitted. A blank name is still
// submitted, as an empty string, and it is up to the receiver to reject it.
void ChallengePackNameDialog::submit() {
  DialogLayer* layer = DialogLayer::of(this);
  if (!layer) return;
  // Has to come before the dismissal. Closing the layer leads to an empty reply, and if that
  // arrived first it would take the place of the name.
  emit submitted(field_->text().trimmed());
  layer->dismiss();
}

void askChallengePackName(Container& container, QWidget* over, int taskCount,
                          std::function<void(std::optional<QString>)> answer) {
  // Both connections below lead to this one reply. After "Save pack" the name comes first and the
  // empty reply from the closing layer follows, so answerOnce is what keeps the caller from being
  // answered twice.
  const auto reply = answerOnce<std::optional<QString>>(std::move(answer));
  if (!over) {
    reply(std::nullopt);
    return;
  }
  auto* dialog = new ChallengePackNameDialog(container, taskCount);
  auto* layer = new DialogLayer(container, over, dialog, kPackNameDialogSize);
  // Lets the user type the name at once, without clicking into the field.
  dialog->nameField()->setFocus();
  // The layer is the context object of both connections, so they end when it is destroyed.
  QObject::connect(dialog, &ChallengePackNameDialog::submitted, layer,
                   [reply](const QString& name) { reply(name); });
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
}

void exportChallengePack(Container& container, QWidget* from, const QStringList& ids) {
  // Becomes null when the widget is destroyed, which can happen while the name dialog or the save
  // dialog is open.
  QPointer<QWidget> view(from);
  askChallengePackName(
      container, from, static_cast<int>(ids.size()),
      [&container, view, ids](const std::optional<QString>& name) {
        // A name such as "   " trims to empty and ends the export just as a cancel does, before
        // the repository is asked for anything.
        if (!name || name->trimmed().isEmpty()) return;
        // The pack is built after the name is given, from the ids copied when the export began. A
        // failure here ends the export before a file is offered.
        auto pack = container.read(taskRepositoryProvider)->imports().buildPackFrom(ids, *name);
        if (!pack) {
          printDiagnostic(QStringLiteral("could not build the challenge pack"), pack.error());
          return;
        }
        // The save dialog has already asked before replacing a file, so a returned path is
        // always written whole; only a written file is reported as saved.
        ExportService::writeText(exportContextOf(container), pack->encode(),
                                 QString::fromLatin1(kPackSaveTitle), QStringLiteral("json"),
                                 QString::fromLatin1(kPackPrefix))
            .then(QCoreApplication::instance(), [&container, view](const SavedExport& saved) {
              // This continuation is tied to the application object rather than to the widget, so
              // it runs on the application's thread and still reports a failure after the widget
              // is gone. The outcome is one of three: an error, a success without a path, or a
              // success with the path written.
              if (!saved) {
                printDiagnostic(QStringLiteral("could not save the challenge pack"), saved.error());
                if (view) {
                  showSnackBar(container, view,
                               QStringLiteral("Could not save the pack — ") + saved.error());
                }
                return;
              }
              // A success without a path means that no file was written, so nothing is announced.
              if (!saved.value() || !view) return;
              showSnackBar(container, view, QStringLiteral("Saved to ") + *saved.value());
            });
      });
}

}  // namespace nolvex
