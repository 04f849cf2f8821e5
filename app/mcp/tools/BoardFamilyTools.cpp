/*
 * Builds nine tools that edit the cards of a board and the connections between them. A handler
 * reads its arguments, refuses bad ones by throwing RpcInvalidParams, writes through the
 * repository's board store and answers with one sentence. The tools that change a single card look
 * it up with _requireItem first, while those for connections hand the ids they were given to the
 * store. The handlers keep no state between calls besides the shared repository pointer.
 */
#include "mcp/tools/BoardFamilyTools.h"

#include <QPointF>
#include <QSizeF>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/ArgbArgument.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolNumberText.h"
#include "mcp/tools/ToolSchema.h"
#include "models/board/BoardItemX.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

using ToolSchema::property;

namespace BoardFamilyTools {

namespace {

using Repository = std::shared_ptr<TaskRepository>;

// Shared by the five tools that take an "itemId", so their schemas describe it in the same words.
Json cardIdProperty() {
  return property("string", "The card id, from get_board.");
}

// Shared by the label, colour and delete tools for connections.
Json connectionIdProperty() {
  return property("string", "The connection id, from get_board.");
}

// Both colour tools keep "color" out of their required list, because leaving it out is the way to
// clear a colour.
Json tintProperty() {
  return property("integer", "ARGB colour as one integer. Omit to clear back to the default.");
}

McpTool moveBoardItem(Repository repository) {
  return McpTool{
      QStringLiteral("move_board_item"),
      QStringLiteral("Move a board card to a new position. Use get_board first to find its id."),
      ToolSchema::object({{"itemId", cardIdProperty()},
                          {"x", property("number", "New horizontal position, in board units.")},
                          {"y", property("number", "New vertical position, in board units.")}},
                         {"itemId", "x", "y"}),
      McpToolAccess::changes, [repository](const Json& args) {
        // The lookup comes first, so an unknown card is refused before the coordinates are
        // examined.
        const BoardItem card = _requireItem(*repository, args);
        // No range is given here: negative and fractional coordinates are accepted, and only
        // missing, non-numeric or non-finite ones are refused.
        const double x = requiredDouble(args, "x");
        const double y = requiredDouble(args, "y");
        okOrThrow(repository->boards().moveBoardItem(card.id, QPointF(x, y)));
        // Only the reply passes through ToolNumberText::whole; the point handed to the store above
        // keeps its fractions.
        return QStringLiteral("Moved the card to (%1, %2).")
            .arg(ToolNumberText::whole(x), ToolNumberText::whole(y));
      }};
}

McpTool resizeBoardItem(Repository repository) {
  return McpTool{
      QStringLiteral("resize_board_item"),
      QStringLiteral("Resize a board card. Clamped to a sensible minimum for its kind, so it can't "
                     "be shrunk to nothing."),
      ToolSchema::object({{"itemId", cardIdProperty()},
                          {"width", property("number", "New width, in board units.")},
                          {"height", property("number", "New height, in board units.")}},
                         {"itemId", "width", "height"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const BoardItem card = _requireItem(*repository, args);
        const double width = requiredDouble(args, "width");
        const double height = requiredDouble(args, "height");
        // The kind travels with the size because the smallest permitted size depends on the kind
        // of card, which the store is not otherwise told here.
        okOrThrow(repository->boards().resizeBoardItem(card.id, QSizeF(width, height),
                                                       BoardItemX::itemKind(card)));
        return QStringLiteral("Resized the card to %1×%2.")
            .arg(ToolNumberText::whole(width), ToolNumberText::whole(height));
      }};
}

McpTool setBoardItemText(Repository repository) {
  return McpTool{
      QStringLiteral("set_board_item_text"),
      QStringLiteral("Change a card's content or label — a note's text, a link's URL, or a card's "
                     "title. Only the fields passed are touched."),
      ToolSchema::object(
          {{"itemId", cardIdProperty()},
           {"content", property("string", "The card's main text, URL, or reference.")},
           {"label", property("string", "The card's title.")}},
          {"itemId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const BoardItem card = _requireItem(*repository, args);
        // Absent and empty differ here. A missing or null field stays nullopt and reaches the
        // store as "not passed", while {"label": ""} is a value and asks for an empty label.
        const std::optional<QString> content = optionalString(args, "content");
        const std::optional<QString> label = optionalString(args, "label");
        // Presence is tested, not emptiness, so {"content": ""} alone gets past this check.
        if (!content && !label) {
          throw RpcInvalidParams(
              QStringLiteral("Pass \"content\" and/or \"label\" — nothing to change."));
        }
        okOrThrow(repository->boards().setBoardItemText(card.id, content, label));
        return QStringLiteral("Updated the card.");
      }};
}

McpTool bringBoardItemToFront(Repository repository) {
  return McpTool{QStringLiteral("bring_board_item_to_front"),
                 QStringLiteral("Raise a board card above every other card it overlaps."),
                 ToolSchema::object({{"itemId", cardIdProperty()}}, {"itemId"}),
                 McpToolAccess::changes, [repository](const Json& args) {
                   // The card is fetched to refuse an unknown id with a clear sentence; working
                   // out the new depth is left to the store.
                   const BoardItem card = _requireItem(*repository, args);
                   okOrThrow(repository->boards().bringBoardItemToFront(card.id));
                   return QStringLiteral("Brought the card to the front.");
                 }};
}

McpTool setBoardItemColor(Repository repository) {
  return McpTool{
      QStringLiteral("set_board_item_color"), QStringLiteral("Set or clear a board card's tint."),
      ToolSchema::object({{"itemId", cardIdProperty()}, {"color", tintProperty()}}, {"itemId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const BoardItem card = _requireItem(*repository, args);
        // Nothing means "clear the tint" and is passed on as such. The number 0 is a colour like
        // any other, so it is stored and answered as a recolouring.
        const std::optional<quint32> color = _optionalColorValue(args);
        okOrThrow(repository->boards().setBoardItemColor(card.id, color));
        return color ? QStringLiteral("Recoloured the card.")
                     : QStringLiteral("Cleared the card's colour.");
      }};
}

McpTool connectBoardItems(Repository repository) {
  return McpTool{
      QStringLiteral("connect_board_items"),
      QStringLiteral("Rope two board cards together, optionally labelled. Refused if they're "
                     "already connected, or if it's the same card twice."),
      ToolSchema::object({{"fromId", property("string", "The first card id, from get_board.")},
                          {"toId", property("string", "The second card id, from get_board.")},
                          {"label", property("string", "Optional label on the connection.")}},
                         {"fromId", "toId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        // Only presence and blankness are checked here. Whether the two cards may be connected is
        // decided by the store, which reports it through its result.
        const QString fromId = requiredString(args, "fromId");
        const QString toId = requiredString(args, "toId");
        // A missing label becomes an empty string, so the store sees no difference between the
        // two.
        const QString label = optionalString(args, "label").value_or(QString());
        // Two outcomes are kept apart: valueOrThrow raises an error of the store, while an empty
        // value inside a successful result means the pair was declined and is turned into a
        // refusal below.
        const auto made = valueOrThrow(repository->boards().connectBoardItems(fromId, toId, label));
        if (!made) {
          throw RpcInvalidParams(
              QStringLiteral("Could not connect those cards — check the ids are different and "
                             "not already roped together."));
        }
        // The reply carries the new id because the label, colour and delete tools take it as
        // "connectionId".
        return QStringLiteral("Connected the cards [%1].").arg(made->id);
      }};
}

McpTool setBoardConnectionLabel(Repository repository) {
  return McpTool{
      QStringLiteral("set_board_connection_label"),
      QStringLiteral("Set the label on a connection between two board cards."),
      ToolSchema::object({{"connectionId", connectionIdProperty()},
                          {"label", property("string", "The new label. Empty clears it.")}},
                         {"connectionId", "label"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString id = requiredString(args, "connectionId");
        // With allowEmpty set, the key must still be present and hold a string, but "" is accepted
        // and the text comes back untrimmed.
        const QString label = requiredString(args, "label", true);
        okOrThrow(repository->boards().setConnectionLabel(id, label));
        // Blankness is judged on a trimmed copy, so a label of three spaces is answered as
        // cleared, just like "". This agrees with get_board, which trims a label before deciding
        // whether to print it.
        return label.trimmed().isEmpty() ? QStringLiteral("Cleared the connection's label.")
                                         : QStringLiteral("Labelled the connection.");
      }};
}

McpTool setBoardConnectionColor(Repository repository) {
  return McpTool{
      QStringLiteral("set_board_connection_color"),
      QStringLiteral("Set or clear the colour of a connection between two board cards."),
      ToolSchema::object({{"connectionId", connectionIdProperty()}, {"color", tintProperty()}},
                         {"connectionId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString id = requiredString(args, "connectionId");
        // Omitting "color" is a change here, not a call without effect: the nullopt goes to the
        // store and clears the colour.
        const std::optional<quint32> color = _optionalColorValue(args);
        okOrThrow(repository->boards().setConnectionColor(id, color));
        return color ? QStringLiteral("Recoloured the connection.")
                     : QStringLiteral("Cleared the connection's colour.");
      }};
}

McpTool deleteBoardConnection(Repository repository) {
  return McpTool{
      QStringLiteral("delete_board_connection"),
      QStringLiteral("Remove a connection between two board cards, leaving both cards themselves "
                     "untouched."),
      ToolSchema::object({{"connectionId", connectionIdProperty()}}, {"connectionId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString id = requiredString(args, "connectionId");
        okOrThrow(repository->boards().deleteBoardConnection(id));
        return QStringLiteral("Removed the connection.");
      }};
}

}  // namespace

BoardItem _requireItem(TaskRepository& repository, const Json& args) {
  const QString itemId = requiredString(args, "itemId");
  // A failed read is raised by valueOrThrow; a read that works but finds no card becomes the
  // refusal below, which quotes the trimmed id.
  const auto card = valueOrThrow(repository.boards().boardItem(itemId));
  if (!card) {
    throw RpcInvalidParams(
        QStringLiteral("No board card with id \"%1\". Use get_board to find one.").arg(itemId));
  }
  // The caller gets a copy, so altering it does not touch the board; changes have to go through
  // the board store.
  return *card;
}

std::optional<quint32> _optionalColorValue(const Json& args) {
  // Looked up with find because indexing a const Json with a key it lacks is undefined.
  const auto it = args.find("color");
  if (it == args.end() || it->is_null()) return std::nullopt;
  // For example, 4294901760 gives 0xFFFF0000 and 255.9 gives 255. The string "255" is refused,
  // although optionalInt would accept it, because only JSON numbers count as colours.
  const auto color = ArgbArgument::argbOfNumber(*it);
  if (!color) throw RpcInvalidParams(QStringLiteral("\"color\" must be an ARGB integer"));
  return color;
}

}  // namespace BoardFamilyTools

// Each builder copies the shared pointer into its handler, so the repository lives at least as
// long as any returned tool. A braced list copies its elements into the vector, which means
// McpTool has to stay copyable.
std::vector<McpTool> buildTarpinBoardTools(const std::shared_ptr<TaskRepository>& repository) {
  using namespace BoardFamilyTools;
  return {moveBoardItem(repository),           resizeBoardItem(repository),
          setBoardItemText(repository),        bringBoardItemToFront(repository),
          setBoardItemColor(repository),       connectBoardItems(repository),
          setBoardConnectionLabel(repository), setBoardConnectionColor(repository),
          deleteBoardConnection(repository)};
}

}  // namespace nolvex
