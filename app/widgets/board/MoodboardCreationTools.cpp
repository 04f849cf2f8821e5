// The creation row of the moodboard's tool rail and what its tools do.
#include <QPointer>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/Clipboard.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/attachments/AttachmentStore.h"
#include "state/board/BoardCells.h"
#include "state/board/BoardPageEdits.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/board/AskForText.h"
#include "widgets/board/BoardColourSheet.h"
#include "widgets/board/MoodboardTools.h"
#include "widgets/common/OpenLink.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/palette/PaletteOpeners.h"

namespace nolvex {

namespace {

// Each picked file goes this far right and down of the one before.
constexpr QPointF kPickedFileStep{24, 18};

void reportCreationFailure(const char* phrase, const QString& error) {
  printDiagnostic(QString::fromUtf8(phrase), error);
}

// Adds a card; a failure is reported, never thrown.
bool addRailCard(Container& container, QPointF at, const std::optional<QString>& taskId,
                 BoardItemKind kind, const QString& content = {}, const QString& label = {}) {
  // The bool lets a caller that must answer someone, such as the sticker picker's callback, tell
  // success from failure; the other callers drop it because the failure is already reported here.
  auto added =
      container.read(taskRepositoryProvider)->boards().addBoardItem(at, taskId, kind, content, label);
  if (!added) reportCreationFailure("could not add a card to the board", added.error());
  return bool(added);
}

// Shared ending for the page tools and the background sheet: a successful edit is dropped and only
// an error is printed.
void reportPageEdit(const Result<BoardPageEdit>& edit) {
  if (!edit) reportCreationFailure("could not change the board's pages", edit.error());
}

// Keeps each file in turn, then adds its card, so names and places follow the picker's order.
struct PickedFileChain {
  // Held as a plain pointer across each wait, so the container has to outlive a chain that is
  // still running.
  Container* container;
  std::shared_ptr<const AppFolders> folders;
  // Turns null when the tools widget is destroyed, which is what ends the chain early.
  QPointer<QObject> context;
  // Read once when the chain starts, so each file of one pick goes to the same board even if
  // another board is opened in between.
  std::optional<QString> taskId;
  BoardItemKind kind;
  QStringList paths;
  QPointF point;

  // Handles one file and returns; the callback given to keep() calls next() again for the rest.
  // That callback holds the shared pointer, so the chain lives as long as a file is being kept and
  // is freed after the last one.
  static void next(std::shared_ptr<PickedFileChain> chain) {
    // Blank paths are dropped without moving the point, so they leave no gap in the row of cards.
    while (!chain->paths.isEmpty() && chain->paths.front().trimmed().isEmpty()) {
      chain->paths.removeFirst();
    }
    // Checked again before each file: once the tools are gone the remaining paths are neither kept
    // nor added.
    if (chain->paths.isEmpty() || !chain->context) return;
    // The path leaves the list before the wait begins, so the next round starts with the file
    // after it.
    const QString source = chain->paths.takeFirst();
    AttachmentStore::keep(*chain->folders, source, chain->taskId, chain->context,
                          [chain](const QString& kept) {
                            addRailCard(*chain->container, chain->point, chain->taskId,
                                        chain->kind, kept);
                            // The point moves on even when the card could not be added. With a
                            // drop point of (100, 100), three files land at (100, 100), (124, 118)
                            // and (148, 136).
                            chain->point += kPickedFileStep;
                            next(chain);
                          });
  }
};

}  // namespace

// Adds the tools in the order they appear on the rail. The open board, its pages, the connecting
// flag and the cards are read once here to choose labels and tools, while most taps read the open
// board again when they run.
void MoodboardTools::_creationTools() {
  const std::optional<QString> taskId = container_.read(openBoardBlockProvider);
  const bool taskBoard = taskId.has_value();
  const QList<Artboard> pages = _pagesOf(taskId);
  const MoodboardState& state = container_.read(moodboardControllerProvider).state();
  // The Connect tap keeps this address, so the controller has to live as long as that button's
  // callback.
  MoodboardController* controller = &container_.read(moodboardControllerProvider);
  // Gives back an empty function when the tool does not apply. The tool is still added, so Page
  // and the background tool keep their places on the rail when no task's board is open.
  const auto when = [](bool enabled, std::function<void()> tap) {
    return enabled ? std::move(tap) : std::function<void()>();
  };

  addTool(QStringLiteral("crop_portrait"), QStringLiteral("Page"),
          when(taskBoard, [this] { _addPage(); }));
  // Both tools act on the last page, so they are added only when there is one.
  if (!pages.isEmpty()) {
    addTool(QStringLiteral("screen_rotation"), QStringLiteral("Turn"), [this] { _turnLastPage(); });
    addTool(QStringLiteral("layers_clear"), QStringLiteral("Drop page"),
            [this] { _dropLastPage(); });
  }
  addDivider();
  addTool(QStringLiteral("sticky_note_2"), QStringLiteral("Note"),
          [this] { addCard(BoardItemKind::note); });
  addTool(QStringLiteral("chat_bubble_outline"), QStringLiteral("Comment"),
          [this] { addCard(BoardItemKind::comment); });
  addTool(QStringLiteral("crop_square"),
          QStringLiteral("Section — a labelled region to organise a cluster"),
          [this] { addCard(BoardItemKind::section, QStringLiteral("Section")); });
  addTool(QStringLiteral("image"), QStringLiteral("Images"), [this] { _addImages(); });
  addTool(QStringLiteral("emoji_emotions"), QStringLiteral("Sticker — animated, fetched from the web"),
          [this] { _addSticker(); });
  addTool(QStringLiteral("link"), QStringLiteral("Link"), [this] { _addLink(); });
  addTool(QStringLiteral("attach_file"), QStringLiteral("File"), [this] { _addFiles(); });
  addTool(QStringLiteral("content_paste"), QStringLiteral("Paste"), [this] { _paste(); });
  addTool(QStringLiteral("polyline"),
          state.connecting ? QStringLiteral("Connecting") : QStringLiteral("Connect"),
          [controller] { controller->toggleConnecting(); }, state.connecting);
  // The list can be absent as well as empty; in both cases there is nothing to select and the tool
  // is left out.
  if (const BoardItems* items = currentBoardItems(container_); items && !items->empty()) {
    addTool(QStringLiteral("select_all"), QStringLiteral("Select everything on this board"),
            [this] { selectAll(); });
  }
  addDivider();
  addTool(QStringLiteral("format_paint"),
          taskBoard ? QStringLiteral("Board background")
                    : QStringLiteral("Background — open a task's own board to set one"),
          when(taskBoard, [this] { _pickBackground(); }));
}

// The drop point and the open board are read at the tap. With no task's board open the card is
// stored with no task id, which is a normal case and not an error.
void MoodboardTools::addCard(BoardItemKind kind, const QString& label) {
  const QPointF at = container_.read(moodboardControllerProvider).dropPoint();
  addRailCard(container_, at, container_.read(openBoardBlockProvider), kind, {}, label);
}

void MoodboardTools::_addImages() {
  // The picker answers later, perhaps after the rail is gone; the guarded pointer then reads null
  // and the picked files are ignored.
  QPointer<MoodboardTools> guard(this);
  platformPlugin<FilePicker>(container_)->pickFiles(
      FileKind::Image, true, [guard](const QStringList& paths) {
        if (guard) guard->addPickedFiles(BoardItemKind::image, paths);
      });
}

void MoodboardTools::_addFiles() {
  QPointer<MoodboardTools> guard(this);
  platformPlugin<FilePicker>(container_)->pickFiles(
      FileKind::Any, true, [guard](const QStringList& paths) {
        if (guard) guard->addPickedFiles(BoardItemKind::file, paths);
      });
}

// Takes the folders, the open board and the drop point together at the start and hands them to the
// chain, with this widget as the context whose end stops it. The function can return before the
// files are kept.
void MoodboardTools::addPickedFiles(BoardItemKind kind, QStringList paths) {
  if (paths.isEmpty()) return;
  auto chain = std::make_shared<PickedFileChain>(PickedFileChain{
      &container_, container_.read(appFoldersProvider), this,
      container_.read(openBoardBlockProvider), kind, std::move(paths),
      container_.read(moodboardControllerProvider).dropPoint()});
  PickedFileChain::next(std::move(chain));
}

// Board and drop point are fixed before the picker opens, so the sticker goes where it was asked
// for even if another board is opened meanwhile. The callback works on captured copies and uses
// the widget only as the context for keep().
void MoodboardTools::_addSticker() {
  Container* container = &container_;
  const std::optional<QString> taskId = container_.read(openBoardBlockProvider);
  const QPointF at = container_.read(moodboardControllerProvider).dropPoint();
  std::shared_ptr<const AppFolders> folders = container_.read(appFoldersProvider);
  QPointer<MoodboardTools> guard(this);
  showStickerPicker(
      container_, window(),
      [container, taskId, at, folders, guard](const QString& file, const QString&,
                                              std::function<void(Status)> finished) {
        QObject* context = guard ? static_cast<QObject*>(guard.data()) : nullptr;
        // The picker waits for an answer through finished, so this early way out has to call it
        // too.
        if (!context) {
          finished(Status::failure(QStringLiteral("the board's tools have closed")));
          return;
        }
        AttachmentStore::keep(*folders, file, taskId, context,
                              [container, taskId, at, finished](const QString& kept) {
                                // A sticker is stored as an ordinary image card whose content is
                                // the kept file.
                                const bool added = addRailCard(*container, at, taskId,
                                                               BoardItemKind::image, kept);
                                finished(added ? Status::success()
                                               : Status::failure(QStringLiteral(
                                                     "the sticker could not be added")));
                              });
      });
}

// Unlike the sticker, the link takes its board and drop point after the answer, so it goes to the
// board that is open by then.
void MoodboardTools::_addLink() {
  QPointer<MoodboardTools> guard(this);
  askForText(container_, window(), QStringLiteral("https://…"), QStringLiteral("Add a link"),
             [guard](std::optional<QString> answer) {
               // No answer, a blank answer and a rail that has gone all end quietly; only text
               // that is not an openable link gets a message.
               if (!guard || !answer) return;
               const QString text = answer->trimmed();
               if (text.isEmpty()) return;
               Container& container = guard->container_;
               if (isOpenableLink(text)) {
                 addRailCard(container, container.read(moodboardControllerProvider).dropPoint(),
                             container.read(openBoardBlockProvider), BoardItemKind::link, text);
               } else if (guard->stillShown()) {
                 showSnackBar(container, guard, QStringLiteral("That does not look like a web link"),
                              kSnackBarDefaultMs);
               }
             });
}

// One card for the whole clipboard text: an openable link becomes a link card, and other text,
// such as "buy milk", becomes a note. Surrounding white space is removed first, so a clipboard of
// spaces counts as empty.
void MoodboardTools::_paste() {
  const QString text = container_.read(clipboardProvider)->text().trimmed();
  if (text.isEmpty()) {
    if (stillShown()) {
      showSnackBar(container_, this, QStringLiteral("Nothing on the clipboard"), kSnackBarDefaultMs);
    }
    return;
  }
  addRailCard(container_, container_.read(moodboardControllerProvider).dropPoint(),
              container_.read(openBoardBlockProvider),
              isOpenableLink(text) ? BoardItemKind::link : BoardItemKind::note, text);
}

// The board is looked up again at the tap, so the page goes to the board open now; with none open
// nothing happens. The two page tools below work the same way.
void MoodboardTools::_addPage() {
  if (auto taskId = container_.read(openBoardBlockProvider)) {
    reportPageEdit(addBoardPage(*container_.read(taskRepositoryProvider), *taskId));
  }
}

void MoodboardTools::_turnLastPage() {
  if (auto taskId = container_.read(openBoardBlockProvider)) {
    reportPageEdit(turnLastBoardPage(*container_.read(taskRepositoryProvider), *taskId));
  }
}

void MoodboardTools::_dropLastPage() {
  if (auto taskId = container_.read(openBoardBlockProvider)) {
    reportPageEdit(dropLastBoardPage(*container_.read(taskRepositoryProvider), *taskId));
  }
}

// Reads the stored background first so the sheet can open on it. The task id is copied into the
// callback, so the answer is stored for the board the sheet was opened for and not for one opened
// later.
void MoodboardTools::_pickBackground() {
  const std::optional<QString> taskId = container_.read(openBoardBlockProvider);
  if (!taskId) return;
  auto current = boardBackground(*container_.read(taskRepositoryProvider), *taskId);
  if (!current) {
    // A layout that cannot be read is left as it is.
    reportCreationFailure("could not read the board's background", current.error());
    return;
  }
  QPointer<MoodboardTools> guard(this);
  const QString id = *taskId;
  showBoardColourSheet(
      container_, window(), current.value(), QStringLiteral("Board background"),
      [guard, id](std::optional<QRgb> answer) {
        // No answer means the sheet was left without a choice, which must not be confused with
        // choosing no colour: the first changes nothing, the second is stored as an absent colour.
        if (!answer || !guard || !guard->stillShown()) return;
        const std::optional<quint32> color =
            *answer == kNoColour ? std::nullopt : std::optional<quint32>(*answer);
        reportPageEdit(
            setBoardBackground(*guard->container_.read(taskRepositoryProvider), id, color));
      });
}

// Without a card list the ids stay empty, and that empty list is still handed to the controller.
void MoodboardTools::selectAll() {
  QStringList ids;
  if (const BoardItems* items = currentBoardItems(container_)) {
    for (const BoardItem& item : *items) ids.append(item.id);
  }
  container_.read(moodboardControllerProvider).selectItems(ids);
}

}  // namespace nolvex
