// Shows the task inspector's faces at 420 px wide over the theme's background, to look at them as
// a person would.
//
//   inspector_harness --face reading|sealed|editing|board|board-zoomed|empty [--out OUT.png]
//     reading: a running task with its lock banner, a description and a half-ticked checklist
//     sealed:  a completed, sealed task with the emoji code pad (one emoji tapped)
//     closed:  a task two days past its end with nothing done
//     voice:   an upcoming task whose voice note has been played to 0:04 of 0:12
//     voice-recording: the same task recording for seven seconds
//     board:   an upcoming task whose board holds five cards, two of them strung together, with
//              the board row's thumbnail among the sections (a running task is locked and its
//              page is read as plain text, without the board)
//     board-zoomed: the same board unfolded into its framed preview, zoomed on the strung pair
//   Without --out the panel opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "HarnessSeal.h"
#include "HarnessVoice.h"
#include "HarnessWindow.h"
#include "core/Clock.h"
#include "core/cells/Container.h"
#include "models/board/FramedPreviewGeometry.h"
#include "models/task/ChecklistItem.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "state/repository/BoardStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/voice/VoiceFiles.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeColors.h"
#include "widgets/common/EmojiCodePad.h"
#include "widgets/inspector/FramedPreview.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/SealedTaskView.h"
#include "widgets/inspector/TaskBoardRow.h"
#include "widgets/inspector/VoiceNoteSection.h"

namespace {

// Five notes on the task's board, the first two strung together; the pair's bounds.
QRectF addHarnessBoard(nolvex::TaskRepository& repo, const QString& taskId) {
  using namespace nolvex;
  struct Note {
    QPointF at;
    const char* text;
  };
  const Note notes[] = {{{0, 0}, "Venue shortlist"},
                        {{300, 60}, "Call the caterer"},
                        {{620, 0}, "Budget: 4 200"},
                        {{60, 300}, "Speaker slots"},
                        {{440, 320}, "Print badges"}};
  std::vector<BoardItem> cards;
  for (const Note& note : notes) {
    const auto added = repo.boards().addBoardItem(note.at, taskId, BoardItemKind::note,
                                                  QString::fromUtf8(note.text));
    if (added) cards.push_back(added.value());
  }
  if (cards.size() < 2) return {};
  (void)repo.boards().connectBoardItems(cards[0].id, cards[1].id);
  const auto bounds = [](const BoardItem& card) {
    return QRectF(card.x, card.y, card.width, card.height);
  };
  return bounds(cards[0]) | bounds(cards[1]);
}

// Scrolls the panel's page so that the widget shows whole.
void showInItsScrollArea(QWidget& shown) {
  for (QWidget* up = shown.parentWidget(); up; up = up->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
      scroll->ensureWidgetVisible(&shown, 0, 16);
      break;
    }
  }
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// Unfolds the panel's board row as a tap would and zooms its window onto the pair, committing
// the frame as the end of a gesture does.
void zoomOnto(QWidget& panel, QRectF pair) {
  using namespace nolvex;
  auto* row = panel.findChild<TaskBoardRow*>();
  if (!row) return;
  const QPointF centre(TaskBoardRow::kCardWidth / 2.0, TaskBoardRow::kCardHeight / 2.0);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, row->mapToGlobal(centre), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(row, &release);
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  FramedPreview* preview = row->preview();
  if (!preview || !preview->windowSize()) return;
  constexpr double kPairMargin = 24;
  const QRectF target = pair.adjusted(-kPairMargin, -kPairMargin, kPairMargin, kPairMargin);
  if (const auto view =
          framedTransform(*preview->windowSize(), target, preview->content().topLeft())) {
    preview->setView(*view);
    preview->_commitFrame();
  }
  showInItsScrollArea(*preview);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"face",
                    "reading, sealed, closed, editing, voice, voice-recording, board, "
                    "board-zoomed or empty.",
                    "face", "reading"},
                   {"out", "Render the panel to this PNG instead of opening a window.", "png"}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 30));
  useHarnessPlanner(container, support.path(), now);
  const QString face = args.value("face");
  const bool voice = face.startsWith(QStringLiteral("voice"));
  const bool board = face.startsWith(QStringLiteral("board"));
  auto clock = std::make_shared<FixedClock>(now);
  container.overrideWith(clockProvider, std::shared_ptr<const Clock>(clock));
  if (voice) {
    container.overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(harnessVoicePlatform({})));
  }

  TaskRepository& repo = *container.read(taskRepositoryProvider);

  QString id = QStringLiteral("missing");
  QRectF strungPair;
  if (face != QStringLiteral("empty")) {
    const bool sealed = face == QStringLiteral("sealed");
    const QDateTime start = sealed                             ? now.addSecs(-7200)
                            : face == QStringLiteral("closed") ? now.addDays(-2)
                            : face == QStringLiteral("editing") || voice || board
                                ? now.addSecs(1800)
                                : now.addSecs(-1200);
    id = repo.tasks()
             .createBlock(start, start.addSecs(3600), {.title = QStringLiteral("Quarterly review")})
             .value()
             .id;
    (void)repo.pages().setHiddenSections(id, 1, {});
    (void)repo.pages().setPageDescription(
        id, 1,
        QStringLiteral("Walk through the numbers with the team, then agree on the three things "
                       "we change next quarter. *Markup* stays as typed."));
    (void)repo.pages().setPageChecklist(
        id, 1,
        {ChecklistItem{.id = "a", .text = "Collect the figures", .done = true},
         ChecklistItem{.id = "b", .text = "Sales", .done = true, .parentId = QStringLiteral("a")},
         ChecklistItem{.id = "c", .text = "Support", .parentId = QStringLiteral("a")},
         ChecklistItem{.id = "d", .text = "Draft the slides", .done = true},
         ChecklistItem{.id = "e", .text = "Book the room"},
         ChecklistItem{.id = "f", .text = "Send the invitation"}});
    if (voice) {
      const QString note = *newVoiceNotePath(*container.read(appFoldersProvider), id, now);
      QFile file(note);
      if (file.open(QIODevice::WriteOnly)) file.write("harness audio");
      (void)repo.fields().setVoiceNote(id, note);
    }
    if (board) strungPair = addHarnessBoard(repo, id);
    if (sealed) {
      sealAndWait(repo.fields(), id, EmojiCodePad::keys()[0].repeated(3), 0);
      (void)repo.completion().complete(id);
    }
  }

  QWidget window;
  window.setWindowTitle(QStringLiteral("Inspector"));
  window.resize(420, 720);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().background));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* panel = new InspectorPanel(container, id, &window);
  layout->addWidget(panel);
  window.show();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  if (panel->sealedView()) panel->sealedView()->pad()->tapKey(3);
  if (auto* section = panel->findChild<VoiceNoteSection*>()) {
    if (face == QStringLiteral("voice")) section->togglePlay();
    if (face == QStringLiteral("voice-recording")) {
      section->toggleRecord();
      clock->advanceSeconds(7);
      section->tick();
    }
  }
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  if (face == QStringLiteral("board-zoomed")) {
    zoomOnto(*panel, strungPair);
  } else if (auto* row = board ? panel->findChild<TaskBoardRow*>() : nullptr) {
    showInItsScrollArea(*row);
  }
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
