// The task's board in the task document: its figure after the pages, its cards and the pages of
// its artboards.
#include <QHash>
#include <algorithm>

#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "models/board/Artboard.h"
#include "models/board/BoardItemX.h"
#include "models/board/BoardPlacement.h"
#include "models/page/ContentFrame.h"
#include "state/export/taskpdf/TaskPdfFigures.h"
#include "state/export/taskpdf/TaskPdfLook.h"
#include "state/export/taskpdf/TaskPdfParts.h"
#include "utils/export/pdf/layout/PdfVectorPainter.h"

namespace nolvex {
namespace {

using Look = TaskPdfLook;

// Gives a null string for a note, or for a kind outside the enum, and boardCard then leaves the
// label line out altogether.
QString boardKindLabel(BoardItemKind kind) {
  switch (kind) {
    case BoardItemKind::image:
      return QStringLiteral("IMAGE");
    case BoardItemKind::link:
      return QStringLiteral("LINK");
    case BoardItemKind::task:
      return QStringLiteral("TASK");
    case BoardItemKind::file:
      return QStringLiteral("FILE");
    case BoardItemKind::section:
      return QStringLiteral("SECTION");
    case BoardItemKind::comment:
      return QStringLiteral("COMMENT");
    case BoardItemKind::note:
      break;
  }
  return {};
}

// Picks the words for a card that is drawn as text. Tasks and sections show their label, with a
// fixed word when it is empty. Files and images show the name taken from their content, and the
// other kinds show the content itself. An image gets this far only when boardCard had no picture
// to place.
QString boardCardText(const BoardItem& item) {
  switch (BoardItemX::itemKind(item)) {
    case BoardItemKind::task:
      return item.label.isEmpty() ? QStringLiteral("Task") : item.label;
    case BoardItemKind::section:
      return item.label.isEmpty() ? QStringLiteral("Section") : item.label;
    case BoardItemKind::file:
    case BoardItemKind::image:
      return TaskPdf::fileName(item.content);
    case BoardItemKind::note:
    case BoardItemKind::comment:
    case BoardItemKind::link:
      break;
  }
  return item.content;
}

// The connections whose two cards are both on the board, as pairs of card centres.
std::vector<std::pair<QPointF, QPointF>> boardLinks(
    const std::vector<BoardItem>& items, const std::vector<BoardConnection>& connections) {
  QHash<QString, QPointF> centres;
  // Inserting an id a second time replaces the first centre, so with duplicate ids the later item
  // in the list decides where the lines end.
  for (const BoardItem& item : items) centres.insert(item.id, BoardItemX::rect(item).center());
  std::vector<std::pair<QPointF, QPointF>> links;
  for (const BoardConnection& connection : connections) {
    const auto from = centres.constFind(connection.fromItemId);
    const auto to = centres.constFind(connection.toItemId);
    // Both lookups have to succeed before either iterator is dereferenced, so a connection with an
    // end missing from the items is dropped.
    if (from != centres.constEnd() && to != centres.constEnd()) links.emplace_back(*from, *to);
  }
  return links;
}

// The lines between centres, each end mapped to the drawing's own points, y from the top.
PdfDrawing boardLinkDrawing(double width, double height,
                            std::vector<std::pair<QPointF, QPointF>> links, QPointF origin,
                            double scale) {
  // The lambda is kept inside the returned drawing and runs after this function has ended, so it
  // owns its links and copies the origin and scale instead of referring to them.
  return PdfDrawing{width, height,
                    [links = std::move(links), origin, scale](PdfVectorPainter& painter, double,
                                                              double drawingHeight) {
                      painter.setStrokeColor(Look::kConnection);
                      painter.setLineWidth(Look::kConnectionWidth);
                      for (const auto& [from, to] : links) {
                        // Board y grows downwards while the painter's y grows upwards, hence the
                        // subtraction from the drawing's height. With origin (100, 50), scale 0.5
                        // and height 200, the centre (300, 150) lands at x 100 and y 150.
                        painter.moveTo((from.x() - origin.x()) * scale,
                                       drawingHeight - (from.y() - origin.y()) * scale);
                        painter.lineTo((to.x() - origin.x()) * scale,
                                       drawingHeight - (to.y() - origin.y()) * scale);
                        painter.stroke();
                      }
                    }};
}

}  // namespace

// Builds one card at the given scale, which is the fitted scale in boardFigure and 1 on an
// artboard page. An image whose picture can be had is returned as that bare picture, without
// label, border or tint. If pictureElement gives nothing, the image falls through to the text card
// below.
PdfElement TaskPdf::boardCard(const BoardItem& item, double scale, PdfPictureCache& pictures) {
  const QSizeF size(item.width * scale, item.height * scale);
  const BoardItemKind kind = BoardItemX::itemKind(item);
  if (kind == BoardItemKind::image) {
    if (std::optional<PdfElement> picture = pictureElement(pictures, item.content, size)) {
      return *picture;
    }
  }
  PdfElements column;
  const QString label = boardKindLabel(kind);
  if (!label.isEmpty()) {
    // The label shrinks with the board but stops at 4 points: at scale 0.5 the 6 points would
    // become 3, so 4 is used.
    column.push_back(text(label, std::max(6 * scale, 4.0), Look::kSecondaryText));
  }
  // The paragraph is taken out of the element because maxLines has to be set on the paragraph
  // itself. std::get throws if text() ever returns another kind of element, so a change there has
  // to be matched here.
  PdfParagraph cardText =
      std::get<PdfParagraph>(text(boardCardText(item), std::max(9 * scale, 4.5)).kind().value);
  cardText.maxLines = 6;
  column.push_back(std::move(cardText));
  PdfBox card;
  card.children = std::move(column);
  card.width = size.width();
  card.height = size.height();
  card.padding = PdfInsets::all(std::max(6 * scale, 2.0));
  card.border = PdfStroke{Look::kCardBorder, Look::kRule};
  // The text sizes and the padding have lower limits but the card's size has none, so at a small
  // scale the content can outgrow the card. Clipping keeps it from running over neighbouring
  // cards.
  card.clip = true;
  // A tinted card is filled with its colour at reduced opacity. An untinted one takes a plain fill
  // and leaves the opacity at its default.
  if (const std::optional<QColor> tint = BoardItemX::tint(item)) {
    card.fill = PdfRgb{tint->red(), tint->green(), tint->blue()};
    card.fillOpacity = Look::kCardTintOpacity;
  } else {
    card.fill = Look::kUntintedCard;
  }
  return card;
}

// Returns an empty list when the frame is hidden, when the items have no bounds, or when the crop
// has no area. Otherwise the result is a single stack holding the connection lines and then the
// cards.
PdfElements TaskPdf::boardFigure(const std::vector<BoardItem>& items,
                                 const std::vector<BoardConnection>& connections,
                                 const ContentFrame& frame, PdfPictureCache& pictures) {
  if (frame.hidden) return {};
  const std::optional<QRectF> bounds = contentBounds(items);
  if (!bounds) return {};
  // Without a crop of its own the frame shows all items with 16 units of room on each side: bounds
  // of 200 by 100 at (0, 0) become 232 by 132 at (-16, -16).
  const QRectF crop = frame.crop ? frame.crop->toRectF() : bounds->adjusted(-16, -16, 16, 16);
  // figureScale divides by the crop's width and height, so an empty crop has to be turned away
  // before it is called.
  if (crop.width() <= 0 || crop.height() <= 0) return {};
  const double scale = figureScale(crop, Look::kBoardFigureHeight);
  PdfStack figure;
  figure.width = crop.width() * scale;
  figure.height = crop.height() * scale;
  // The lines are one full-size drawing, added ahead of the cards so that the cards come after
  // them in the stack. It takes the same origin and scale as the cards, which is what makes the
  // lines meet the card centres.
  figure.children.push_back(
      PdfPlacement{0, 0, figure.width,
                   boardLinkDrawing(figure.width, figure.height, boardLinks(items, connections),
                                    crop.topLeft(), scale)});
  for (const BoardItem& item : stackedForDrawing(items)) {
    // Placements count from the top left, so y is not flipped here as it is in the line drawing.
    // With the crop's left at 100 and scale 0.5, an item at x 300 is placed at 100.
    figure.children.push_back(PdfPlacement{(item.x - crop.left()) * scale,
                                           (item.y - crop.top()) * scale, item.width * scale,
                                           boardCard(item, scale, pictures)});
  }
  return {std::move(figure)};
}

// Draws the part of the board under one artboard as a page of exactly the artboard's size, at
// scale 1. Items and links that don't touch the artboard by the tests below are left out.
PdfFixedPage TaskPdf::boardArtboardPage(const Artboard& artboard,
                                        const std::vector<BoardItem>& items,
                                        const std::vector<BoardConnection>& connections,
                                        PdfPictureCache& pictures) {
  const QRectF rect = artboard.rect();
  PdfFixedPage sheet;
  sheet.width = rect.width();
  sheet.height = rect.height();
  std::vector<std::pair<QPointF, QPointF>> links = boardLinks(items, connections);
  // A link stays when at least one of its centres lies on the artboard, so a line can run off the
  // page towards a card elsewhere. It goes when both centres are outside.
  std::erase_if(links, [&](const std::pair<QPointF, QPointF>& link) {
    return !figureRectHolds(rect, link.first) && !figureRectHolds(rect, link.second);
  });
  sheet.children.push_back(PdfPlacement{
      0, 0, sheet.width,
      boardLinkDrawing(sheet.width, sheet.height, std::move(links), rect.topLeft(), 1)});
  for (const BoardItem& item : stackedForDrawing(items)) {
    // A card that is partly on the artboard is placed whole, and its offset is negative when it
    // starts left of or above the edge.
    if (!figureRectsOverlap(BoardItemX::rect(item), rect)) continue;
    sheet.children.push_back(PdfPlacement{item.x - rect.left(), item.y - rect.top(), item.width,
                                          boardCard(item, 1, pictures)});
  }
  // The mark is added last, after the lines and cards in the page's order.
  sheet.children.push_back(pageMarkPlacement(sheet.height));
  return sheet;
}

}  // namespace nolvex
