// The rows of the moodboard's tool rail for one selected card or string and for several cards,
// and what their tools do.
#include <QPointer>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/board/BoardItemX.h"
#include "models/board/BoardPlacement.h"
#include "state/attachments/AttachmentStore.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"
#include "state/sound/BoardAudioController.h"
#include "theme/MediaFileKinds.h"
#include "widgets/board/AskForText.h"
#include "widgets/board/BoardColourSheet.h"
#include "widgets/board/MoodboardTools.h"
#include "widgets/common/FileReveal.h"
#include "widgets/common/OpenLink.h"

namespace nolvex {

namespace {

// A change the selection tools could not write is reported, never thrown.
void reportSelectionFailure(const char* phrase, const Status& status) {
  // Callers carry on after a report unless they return themselves.
  if (!status) printDiagnostic(QString::fromUtf8(phrase), status.error());
}

// The sheet's answer as a stored colour: none for the none swatch.
std::optional<quint32> storedColourOf(QRgb answer) {
  return answer == kNoColour ? std::nullopt : std::optional<quint32>(answer);
}

// Gives the sheet its starting colour. A card or string without a stored colour yields an empty
// optional here, not kNoColour.
template <class Stored>
std::optional<QRgb> sheetColourOf(const std::optional<Stored>& stored) {
  return stored ? std::optional<QRgb>(static_cast<QRgb>(*stored)) : std::nullopt;
}

// An empty group id counts as no group, just like a missing one.
bool isGrouped(const BoardItem& item) {
  return item.groupId && !item.groupId->isEmpty();
}

// The ids keep the order of the cards passed in, which for a multi-selection is the selection
// order.
QStringList idsOf(const std::vector<BoardItem>& items) {
  QStringList ids;
  for (const BoardItem& item : items) ids.append(item.id);
  return ids;
}

// One align button. The tooltip has a second use: it is also the label handed to moveBoardItems()
// with the new positions.
struct RailAlignTool {
  const char* icon;
  const char* tooltip;
  BoardAlign align;
};

// The buttons appear on the rail in this order.
constexpr RailAlignTool kRailAlignTools[] = {
    {"align_horizontal_left", "Align left", BoardAlign::left},
    {"align_horizontal_center", "Align centre", BoardAlign::centerH},
    {"align_horizontal_right", "Align right", BoardAlign::right},
    {"align_vertical_top", "Align top", BoardAlign::top},
    {"align_vertical_center", "Align middle", BoardAlign::centerV},
    {"align_vertical_bottom", "Align bottom", BoardAlign::bottom},
};

// One distribute button, with the tooltip used as the move's label in the same way as for
// RailAlignTool.
struct RailDistributeTool {
  const char* icon;
  const char* tooltip;
  BoardDistribute distribute;
};

// These buttons follow the align tools, behind a divider of their own, and only when enough cards
// were found.
constexpr RailDistributeTool kRailDistributeTools[] = {
    {"horizontal_distribute", "Distribute horizontally", BoardDistribute::horizontal},
    {"vertical_distribute", "Distribute vertically", BoardDistribute::vertical},
};

// Distributing needs a card between the two outermost.
constexpr size_t kRailDistributeMinimum = 3;

}  // namespace

// Builds the row for one card or one string out of finds_. The tools run later, on a tap, so their
// closures hold copies of ids, pages and state taken now, and a tap acts on what the row showed
// when it was built. The controller and store are held as plain pointers and must therefore
// outlive the buttons.
void MoodboardTools::_selectionTools() {
  MoodboardController* controller = &container_.read(moodboardControllerProvider);
  BoardStore* boards = &container_.read(taskRepositoryProvider)->boards();
  const std::optional<BoardItem> item = finds_.item;
  const std::optional<BoardConnection> string = finds_.string;

  addTool(QStringLiteral("check"), QStringLiteral("Done"),
          [controller] { controller->clearSelection(); });
  addDivider();
  addTool(QStringLiteral("palette"), QStringLiteral("Colour"),
          [this, item, string] { _pickColour(item, string); });
  if (item) {
    const QString id = item->id;
    const QList<Artboard> pages = _pagesOf(container_.read(openBoardBlockProvider));
    // A board without pages gets no such button.
    if (!pages.isEmpty()) {
      addTool(QStringLiteral("fit_screen"), QStringLiteral("Align to page"),
              [this, item = *item, pages] { _alignToPage(item, pages); });
    }
    // The lock state is fixed when the row is built, and a tap writes its opposite. Two taps
    // before the next rebuild therefore write the same value twice and do not flip the lock back.
    const bool locked = item->locked;
    addTool(locked ? QStringLiteral("lock") : QStringLiteral("lock_open"),
            locked ? QStringLiteral("Locked — tap to let it move again")
                   : QStringLiteral("Lock in place"),
            [boards, id, locked] {
              reportSelectionFailure("could not lock the card",
                                     boards->setBoardItemLocked(id, !locked));
            });
    if (isGrouped(*item)) {
      addTool(QStringLiteral("link_off"), QStringLiteral("Ungroup"), [boards, id] {
        reportSelectionFailure("could not ungroup the card", boards->ungroupBoardItems({id}));
      });
    }
    addTool(QStringLiteral("content_copy"), QStringLiteral("Duplicate (Ctrl+D)"),
            [boards, controller, id] {
              auto copy = boards->duplicateBoardItem(id);
              // There are two outcomes to tell apart: a failed call is reported, while a
              // successful one may still carry no copy, and then the selection stays where it was.
              if (!copy) {
                reportSelectionFailure("could not duplicate the card",
                                       Status::failure(copy.error()));
                return;
              }
              if (copy.value()) controller->selectItem(copy.value()->id);
            });
    // This angle only serves the tooltip and the choice to show Straighten; turnCard() reads the
    // stored angle again before it adds a step.
    const double angle = item->angle;
    addTool(QStringLiteral("rotate_left"), QStringLiteral("Rotate left"),
            [this, id] { turnCard(id, -kRailRotateStep); });
    addTool(QStringLiteral("rotate_right"), rotateRightTooltipFor(angle),
            [this, id] { turnCard(id, kRailRotateStep); });
    // Passing no step makes turnCard() write an angle of exactly 0, so a row built from that angle
    // leaves this button out.
    if (angle != 0) {
      addTool(QStringLiteral("straighten"), QStringLiteral("Straighten"),
              [this, id] { turnCard(id, std::nullopt); });
    }
  }
  if (string) {
    const QString id = string->id;
    // The next shape is worked out from the style captured here: a string drawn as bezier shows
    // the bezier icon, and a tap stores straight.
    const BoardConnectionStyle style = BoardConnectionStyleX::connectionStyle(*string);
    addTool(shapeIconFor(style), shapeTooltipFor(style), [boards, id, style] {
      reportSelectionFailure("could not change the string's shape",
                             boards->setConnectionStyle(id, nextConnectionStyle(style)));
    });
    addTool(QStringLiteral("label"), labelToolTooltipFor(*string),
            [this, string = *string] { _labelConnection(string); });
  }
  // The tools for the card's kind come after the shared ones and before the remove tool, which
  // keeps removal last in the row.
  if (item) addCardKindTools(*item);
  // The string is tested first, so if both a string and a card were found, only the string's
  // remove tool is added.
  if (string) {
    const QString id = string->id;
    addTool(QStringLiteral("delete_outline"), QStringLiteral("Remove this string"),
            [boards, controller, id] {
              reportSelectionFailure("could not remove the string",
                                     boards->deleteBoardConnection(id));
              // The selection is cleared even when the delete failed; the failure has been
              // reported by then.
              controller->clearSelection();
            });
  } else if (item) {
    const QString id = item->id;
    addTool(QStringLiteral("delete_outline"), QStringLiteral("Remove from board"),
            [boards, controller, id] {
              reportSelectionFailure("could not remove the card", boards->deleteBoardItem(id));
              controller->clearSelection();
            });
  }
}

// The tools that only one kind of card has: open a link, write in a note, play or show a file.
void MoodboardTools::addCardKindTools(const BoardItem& item) {
  // The closures below run after this call has returned, so they take copies of the id and content
  // and not the reference to the card.
  const QString id = item.id;
  const QString content = item.content;
  // Links and notes add their tool and return, files go on to the code below the switch, and the
  // remaining kinds add nothing.
  switch (BoardItemX::itemKind(item)) {
    case BoardItemKind::link:
      addTool(QStringLiteral("open_in_browser"), QStringLiteral("Open in browser"),
              [this, content] { openLink(container_, this, content); });
      return;
    case BoardItemKind::note: {
      MoodboardController* controller = &container_.read(moodboardControllerProvider);
      addTool(QStringLiteral("edit_note"), QStringLiteral("Write in this note"),
              [controller, id] { controller->beginEditing(id); });
      return;
    }
    case BoardItemKind::file:
      break;
    default:
      return;
  }
  // The audio test comes first, so a playable clip gets the play tool and not "Show in file
  // manager". Any other file gets the latter only if it exists when the row is built.
  if (isPlayableAudio(content)) {
    BoardAudioController* audio = &container_.read(boardAudioProvider);
    // The tool turns into Stop and back as this clip starts and ends.
    if (!audioWatch_.active()) {
      // One subscription is enough for the rail. Without the check on active(), building this row
      // again would subscribe again each time.
      audioWatch_ = container_.subscribe(boardAudioProvider, [this](const auto&) { rebuild(); });
    }
    // The controller's state is compared with the card's id, not with the path, so of two cards
    // holding the same file only the one that was started shows Stop.
    const bool playing = audio->state() == id;
    addTool(
        playing ? QStringLiteral("stop") : QStringLiteral("play_arrow"),
        playing ? QStringLiteral("Stop") : QStringLiteral("Play this audio"),
        [audio, id, content] {
          reportSelectionFailure("could not play the clip", audio->toggle(id, content));
        },
        playing);
  } else if (AttachmentStore::exists(content)) {
    const FileRevealer reveal = container_.read(fileRevealerProvider);
    addTool(QStringLiteral("folder_open"), QStringLiteral("Show in file manager"),
            [reveal, content] { reveal(content); });
  }
}

// Builds the row for several cards from finds_.items, which leaves out selected ids whose card is
// gone. The count in the tooltips is thus the number of cards found: with three ids selected and
// one card gone, it reads "Group these 2". The closures keep copies of the cards, so aligning and
// distributing work from the positions known when the row was built.
void MoodboardTools::_multiSelectionTools() {
  MoodboardController* controller = &container_.read(moodboardControllerProvider);
  BoardStore* boards = &container_.read(taskRepositoryProvider)->boards();
  const std::vector<BoardItem> items = finds_.items;
  const QStringList ids = idsOf(items);
  const qsizetype count = ids.size();

  addTool(QStringLiteral("check"), QStringLiteral("Done"),
          [controller] { controller->clearSelection(); });
  addDivider();
  // Shared by the align and distribute tools. Each of them stores its own copy of this lambda, so
  // it captures the store pointer by value; a reference to the local would dangle once this method
  // returns. An empty set of positions means there is nothing to move, and no write is made.
  const auto writePositions = [boards](const BoardPositions& positions, const QString& label) {
    if (positions.empty()) return;
    reportSelectionFailure("could not line the cards up", boards->moveBoardItems(positions, label));
  };
  for (const RailAlignTool& tool : kRailAlignTools) {
    const QString label = QString::fromUtf8(tool.tooltip);
    // The table entry's align value is copied into the closure, along with the cards it will be
    // applied to.
    addTool(QString::fromUtf8(tool.icon), label,
            [writePositions, items, label, align = tool.align] {
              writePositions(alignedPositions(items, align), label);
            });
  }
  // With two cards the row goes straight from the align tools to the group tool; from three on,
  // both distribute tools are added.
  if (items.size() >= kRailDistributeMinimum) {
    addDivider();
    for (const RailDistributeTool& tool : kRailDistributeTools) {
      const QString label = QString::fromUtf8(tool.tooltip);
      addTool(QString::fromUtf8(tool.icon), label,
              [writePositions, items, label, distribute = tool.distribute] {
                writePositions(distributedPositions(items, distribute), label);
              });
    }
  }
  addDivider();
  addTool(QStringLiteral("group_work"),
          QStringLiteral("Group these %1 — they move and align as one").arg(count),
          [boards, controller, ids] {
            auto grouped = boards->groupBoardItems(ids);
            // On failure the selection is left untouched; on success the same ids are selected
            // again, so the cards just grouped stay selected together.
            if (!grouped) {
              reportSelectionFailure("could not group the cards", Status::failure(grouped.error()));
              return;
            }
            controller->selectItems(ids);
          });
  // One grouped card among the selection is enough to offer this, and the call gets the ids of all
  // the cards found, grouped or not.
  if (std::any_of(items.begin(), items.end(), isGrouped)) {
    addTool(QStringLiteral("link_off"), QStringLiteral("Ungroup"), [boards, ids] {
      reportSelectionFailure("could not ungroup the cards", boards->ungroupBoardItems(ids));
    });
  }
  addTool(QStringLiteral("palette"), QStringLiteral("Colour all"),
          [this, items] { _pickColourForMany(items); });
  // One undo step brings back every card and its strings.
  addTool(QStringLiteral("delete_outline"), QStringLiteral("Remove %1 from board").arg(count),
          [boards, controller, ids] {
            // If none of the selected cards were found there is nothing to delete, but the
            // selection is still cleared, which takes the ids of the missing cards out of it.
            if (!ids.isEmpty()) {
              reportSelectionFailure("could not remove the cards", boards->deleteBoardItems(ids));
            }
            controller->clearSelection();
          });
}

// Turns from the stored angle, so taps quicker than the row's rebuild each count.
void MoodboardTools::turnCard(const QString& id, std::optional<double> by) {
  BoardStore& boards = container_.read(taskRepositoryProvider)->boards();
  double angle = 0;
  // With a step, the new angle is the stored one plus that step: a card at 15 degrees (pi / 12)
  // turned by kRailRotateStep ends at 30 (pi / 6). Without a step the angle stays 0 and is written
  // without reading the card, which is how Straighten works.
  if (by) {
    auto card = boards.boardItem(id);
    if (!card) {
      reportSelectionFailure("could not turn the card", Status::failure(card.error()));
      return;
    }
    // The read can succeed and still find no card; then there is nothing to turn and nothing to
    // report.
    if (!card.value()) return;
    angle = card.value()->angle + *by;
  }
  reportSelectionFailure("could not turn the card", boards.rotateBoardItem(id, angle));
}

// Opens the colour sheet for one card or string. The answer comes through a callback, so only ids
// and a guarded pointer to the rail are handed to it, and the store is looked up again when the
// answer arrives.
void MoodboardTools::_pickColour(const std::optional<BoardItem>& item,
                                 const std::optional<BoardConnection>& string) {
  std::optional<QRgb> current;
  if (string && string->colorValue) {
    current = sheetColourOf(string->colorValue);
  } else if (item) {
    current = sheetColourOf(item->colorValue);
  }
  const QString title = string ? QStringLiteral("String colour") : QStringLiteral("Card colour");
  const std::optional<QString> stringId =
      string ? std::optional<QString>(string->id) : std::nullopt;
  const std::optional<QString> itemId = item ? std::optional<QString>(item->id) : std::nullopt;
  QPointer<MoodboardTools> guard(this);
  showBoardColourSheet(
      container_, window(), current, title, [guard, stringId, itemId](std::optional<QRgb> answer) {
        // An empty answer leaves the colour alone, whereas kNoColour is a real answer that
        // storedColourOf() turns into removing the colour. The guard is null once the rail has
        // been destroyed, which can happen before the answer comes.
        if (!answer || !guard) return;
        BoardStore& boards = guard->container_.read(taskRepositoryProvider)->boards();
        const std::optional<quint32> colour = storedColourOf(*answer);
        if (stringId) {
          reportSelectionFailure("could not colour the string",
                                 boards.setConnectionColor(*stringId, colour));
        } else if (itemId) {
          reportSelectionFailure("could not colour the card",
                                 boards.setBoardItemColor(*itemId, colour));
        }
      });
}

void MoodboardTools::_alignToPage(const BoardItem& item, const QList<Artboard>& pages) {
  // back() below needs at least one page. With several pages, the last in the list is the one the
  // card is aligned to.
  if (pages.isEmpty()) return;
  reportSelectionFailure(
      "could not move the card",
      container_.read(taskRepositoryProvider)
          ->boards()
          .moveBoardItem(item.id, alignedToPagePosition(item, pages.back().rect())));
}

void MoodboardTools::_labelConnection(const BoardConnection& string) {
  QPointer<MoodboardTools> guard(this);
  // The string passed in belongs to the caller and may be gone when the answer comes, so the
  // callback keeps its own copy of the id.
  const QString id = string.id;
  askForText(
      container_, window(), QStringLiteral("cites, contradicts, led to…"),
      QStringLiteral("Name this string"),
      [guard, id](std::optional<QString> answer) {
        // No answer leaves the label unchanged, but an empty one is written: blanks are trimmed to
        // an empty label, and labelToolTooltipFor() then offers "Name this string" again.
        if (!answer || !guard) return;
        reportSelectionFailure("could not name the string",
                               guard->container_.read(taskRepositoryProvider)
                                   ->boards()
                                   .setConnectionLabel(id, answer->trimmed()));
      },
      string.label);
}

// The sheet opens without a current colour, since the cards may differ. Only the ids are kept for
// the callback, not the cards.
void MoodboardTools::_pickColourForMany(const std::vector<BoardItem>& items) {
  if (items.empty()) return;
  QPointer<MoodboardTools> guard(this);
  const QStringList ids = idsOf(items);
  showBoardColourSheet(
      container_, window(), std::nullopt, QStringLiteral("Colour all"),
      [guard, ids](std::optional<QRgb> answer) {
        if (!answer || !guard) return;
        BoardStore& boards = guard->container_.read(taskRepositoryProvider)->boards();
        const std::optional<quint32> colour = storedColourOf(*answer);
        // Each card is a write of its own, so a failure on one is reported and the others are
        // still coloured.
        for (const QString& id : ids) {
          reportSelectionFailure("could not colour the card", boards.setBoardItemColor(id, colour));
        }
      });
}

}  // namespace nolvex
