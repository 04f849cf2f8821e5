/*
 * Builds the tools that read a board, add a card and remove one, and words the line that describes
 * a card. A board is chosen by an optional task: with none, boardIdOf gives nullopt, which stands
 * for the standalone moodboard, and boardName words the reply to match. The handlers throw
 * RpcInvalidParams for bad arguments before they write, and valueOrThrow and okOrThrow raise the
 * store's errors. The card ids printed by get_board are what the tools that change or remove a
 * card expect.
 */
#include "mcp/tools/BoardTools.h"

#include <array>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolNumberText.h"
#include "mcp/tools/ToolSchema.h"
#include "models/board/BoardItemX.h"
#include "models/board/BoardPlacement.h"
#include "state/attachments/AttachmentStore.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex::BoardTools {

using ToolSchema::property;

namespace {

// The kinds a caller may name when adding a card. The schema of add_board_item spells out the same
// list by hand, so a new kind has to be entered in both places, with the array size raised and a
// case added in boardCardContent.
constexpr std::array<BoardItemKind, 7> kToolBoardKinds = {
    BoardItemKind::note, BoardItemKind::link,    BoardItemKind::task,   BoardItemKind::image,
    BoardItemKind::file, BoardItemKind::section, BoardItemKind::comment};

// "the moodboard", or "\"<title>\"'s board" for a task's own board.
QString boardName(const std::optional<TaskBlock>& task) {
  return task ? QStringLiteral("\"%1\"'s board").arg(task->title) : QStringLiteral("the moodboard");
}

// Having no task is expressed as nullopt and not as an empty id, so the store can tell the
// moodboard from a task's board.
std::optional<QString> boardIdOf(const std::optional<TaskBlock>& task) {
  return task ? std::optional(task->id) : std::nullopt;
}

QString boardCardContent(const BoardItem& card) {
  // Without a default label, a compiler that warns about switches can point out a newly added
  // kind. Link, note and comment cards fall out of the switch and show their content as it is.
  switch (BoardItemX::itemKind(card)) {
    case BoardItemKind::image:
      return QStringLiteral("(image: %1)").arg(card.content);
    case BoardItemKind::task:
      return QStringLiteral("(linked task %1)").arg(card.content);
    case BoardItemKind::file:
      return QStringLiteral("(file: %1)").arg(card.content);
    case BoardItemKind::section:
      // A section has no content of its own to show; its title is the label, which
      // _describeBoardItem prints.
      return QStringLiteral("(section)");
    case BoardItemKind::link:
    case BoardItemKind::note:
    case BoardItemKind::comment:
      break;
  }
  return card.content;
}

}  // namespace

// A note c1 with the label "Shop" and the content "Milk" at 10, 20 reads "  [c1] note — Shop: Milk
// at (10, 20)"; without a label, "Shop: " is left out. The parts are joined directly, so a "%1"
// typed by the user stays as it is.
QString _describeBoardItem(const BoardItem& card) {
  const QString label = card.label.trimmed();
  return QStringLiteral("  [") + card.id + QStringLiteral("] ") +
         BoardItemKindX::name(BoardItemX::itemKind(card)) + QStringLiteral(" — ") +
         (label.isEmpty() ? QString() : label + QStringLiteral(": ")) + boardCardContent(card) +
         QStringLiteral(" at (") + ToolNumberText::whole(card.x) + QStringLiteral(", ") +
         ToolNumberText::whole(card.y) + QLatin1Char(')');
}

// A missing or blank kind is refused by requiredString before oneOf compares the trimmed text with
// the names of the listed kinds.
BoardItemKind _requiredBoardItemKind(const Json& args) {
  return TaskTools::oneOf(kToolBoardKinds, BoardItemKindX::name, requiredString(args, "kind"),
                          "kind");
}

McpTool getBoard(Repository repository) {
  return McpTool{
      QStringLiteral("get_board"),
      QStringLiteral("Read a board — the corkboard of notes, links and pictures. Every task has "
                     "its own, and there's also one standalone board (the moodboard) that belongs "
                     "to no task — omit \"id\" for that one. Lists every card with its id, kind, "
                     "content and position, plus which cards are roped to which. Call this before "
                     "add_board_item or remove_board_item so you know what is already there."),
      ToolSchema::object({{"id", property("string",
                                          "The task whose board to read. Omit for the "
                                          "standalone moodboard.")}}),
      McpToolAccess::reads, [repository](const Json& args) {
        // An empty task selects the moodboard for both reads below, so cards and connections come
        // from the same board.
        const std::optional<TaskBlock> task = TaskTools::optionalBlock(*repository, args);
        const BoardItems cards = valueOrThrow(repository->boards().boardItems(boardIdOf(task)));
        // Returns before the connections are read, as a board without cards has nothing to
        // connect.
        if (cards.empty()) return QStringLiteral("Board for %1 is empty.").arg(boardName(task));
        QString text = QStringLiteral("Board for %1:\n").arg(boardName(task));
        // Cards are listed in the order stackedByDepth gives them, not in the order the store
        // returned them.
        for (const BoardItem& card : stackedByDepth(cards)) {
          text += _describeBoardItem(card) + QLatin1Char('\n');
        }
        // Collected apart from the cards so that the heading "Connections:" appears only when
        // there is at least one.
        QString links;
        for (const BoardConnection& link :
             valueOrThrow(repository->boards().boardConnectionsOn(boardIdOf(task)))) {
          const QString label = link.label.trimmed();
          // From a to b with the label "needs" this gives "  a - "needs"-> b", and without a label
          // "  a --> b".
          links +=
              QStringLiteral("  ") + link.fromItemId + QStringLiteral(" -") +
              (label.isEmpty() ? QString() : QStringLiteral(" \"") + label + QLatin1Char('"')) +
              QStringLiteral("-> ") + link.toItemId + QLatin1Char('\n');
        }
        // Each card and connection line ends in a newline, so the loop that follows strips
        // trailing white space whichever section came last.
        if (!links.isEmpty()) text += QStringLiteral("Connections:\n") + links;
        while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
        return text;
      }};
}

McpTool addBoardItem(Repository repository) {
  return McpTool{
      QStringLiteral("add_board_item"),
      QStringLiteral("Add a card to a board: a note, a link, a reference to another task, a "
                     "picture, or any other file. Every task has its own board, and there's also "
                     "one standalone board (the moodboard) that belongs to no task — omit \"id\" "
                     "for that one. Existing cards are kept; this only adds one more. Call "
                     "get_board first to avoid dropping this on top of another card."),
      ToolSchema::object(
          {{"id", property("string",
                           "The task whose board this goes on. Omit for the standalone "
                           "moodboard.")},
           {"kind",
            property("string", {"note", "link", "task", "image", "file", "section", "comment"},
                     "note: loose text, in \"content\". link: a URL, in \"content\". task: a "
                     "reference to another task, \"content\" is that task's id. image/file: a "
                     "local path in \"content\" — image shows an inline preview, file shows as a "
                     "named icon. comment: a short pinned note, in \"content\", distinct from a "
                     "task's own notes. section: a labelled backdrop organising a cluster of "
                     "other cards — \"content\" is unused, give it a title via \"label\" "
                     "instead.")},
           {"content", property("string",
                                "The note text, the URL, the referenced task id, the comment "
                                "text, or a local file path, per \"kind\". Unused for "
                                "\"section\" — pass its title as \"label\" instead.")},
           {"label", property("string", "Optional short title shown on the card.")},
           {"x", property("number",
                          "Horizontal position in board units. Omit both x and y to drop it near "
                          "the top-left, nudged clear of any card already there.")},
           {"y", property("number", "Vertical position in board units.")}},
          {"kind"}),
      McpToolAccess::changes, [repository](const Json& args) {
        // The task, kind, content, file and position are all read and checked before the single
        // write, so a refused call leaves the board as it was.
        const std::optional<TaskBlock> task = TaskTools::optionalBlock(*repository, args);
        const BoardItemKind kind = _requiredBoardItemKind(args);
        const QString kindName = BoardItemKindX::name(kind);
        const QString content = optionalString(args, "content").value_or(QString());
        // Blankness is judged on a trimmed copy, while the content itself is stored with its white
        // space. Sections are exempt because they are titled by their label.
        if (kind != BoardItemKind::section && content.trimmed().isEmpty()) {
          throw RpcInvalidParams(
              QStringLiteral("\"content\" is required for a %1 card.").arg(kindName));
        }
        // For these two kinds the content is a local path, and one that leads nowhere is refused.
        // It is tested untrimmed, so spaces around it count as part of the path.
        if ((kind == BoardItemKind::image || kind == BoardItemKind::file) &&
            !AttachmentStore::exists(content)) {
          throw RpcInvalidParams(QStringLiteral("No file at \"%1\".").arg(content));
        }
        const QString label = optionalString(args, "label").value_or(QString());
        // startPoint sees only the arguments and not the board, so any shift away from cards
        // already there is left to addBoardItem.
        const QPointF start = TaskTools::startPoint(args);
        const BoardItem card = valueOrThrow(
            repository->boards().addBoardItem(start, boardIdOf(task), kind, content, label));
        // A card without a label is named by its content. All four texts go into one arg call,
        // because with chained calls a "%3" inside the user's text would be replaced as well.
        return QStringLiteral("Added a %1 card \"%2\" to %3 [%4].")
            .arg(kindName, label.isEmpty() ? content : label, boardName(task), card.id);
      }};
}

McpTool removeBoardItem(Repository repository) {
  return McpTool{
      QStringLiteral("remove_board_item"),
      QStringLiteral("Remove one card from a task's board, and any connections it had. Use "
                     "get_board first to find its id."),
      ToolSchema::object({{"itemId", property("string", "The card id, from get_board.")}},
                         {"itemId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString itemId = requiredString(args, "itemId");
        // Read before the deletion for two reasons: an unknown id can be refused, and the reply
        // still needs the kind and label of a card that will be gone by then.
        const std::optional<BoardItem> card = valueOrThrow(repository->boards().boardItem(itemId));
        if (!card) {
          throw RpcInvalidParams(
              QStringLiteral("No board card with id \"%1\". Use get_board to find one.")
                  .arg(itemId));
        }
        // The card and its connections go as one step the user can undo.
        okOrThrow(repository->boards().deleteBoardItem(itemId));
        const QString label = card->label.trimmed();
        // The second argument brings its own leading space and quotes, so a card without a label
        // gives "Removed the note card from the board." with no gap.
        return QStringLiteral("Removed the %1 card%2 from the board.")
            .arg(BoardItemKindX::name(BoardItemX::itemKind(*card)),
                 label.isEmpty() ? QString() : QStringLiteral(" \"") + label + QLatin1Char('"'));
      }};
}

}  // namespace nolvex::BoardTools
