/*
 * Builds small inputs for the task document tests and reads their layout dumps. Elements go into a
 * one-part PdfContent with the document's margins, and what comes back is JSON that the lookups
 * search by kind, tag or text. The builders fill in plain rows and leave the remaining fields at
 * their defaults.
 */
#include "TaskPdfTestSupport.h"

#include "PdfTestSupport.h"
#include "core/Ids.h"
#include "state/export/taskpdf/TaskPdfLook.h"

namespace nolvex::testing {

Json taskFlowLayout(const PdfElements& elements) {
  PdfFlow flow;
  flow.margins = TaskPdfLook::kMargins;
  flow.elements = elements;
  PdfContent content;
  content.parts.push_back(std::move(flow));
  return pdfLayoutOf(content);
}

PdfElements blockElements(const PageBlock& block, bool interactive) {
  // Static, so the scope's pointer stays valid after the return; the cache is shared by every call
  // in the process.
  static PdfPictureCache pictures;
  // The scope lists this block alone, so no neighbouring block can affect the result.
  PdfBlockScope scope{interactive, {block}, {}, &pictures};
  return TaskPdf::pageBlockElements(block, scope);
}

// Only the first page is returned; whatever a long block puts on later pages is not seen.
Json blockPage(const PageBlock& block, bool interactive) {
  return taskFlowLayout(blockElements(block, interactive))["pages"][0];
}

PageBlock pageBlock(PageBlockKind kind, const QString& id) {
  PageBlock block;
  block.id = id;
  block.kind = kind;
  return block;
}

TaskBlock documentTask(const QString& title) {
  TaskBlock task;
  task.id = newId();
  task.title = title;
  task.start = QDateTime(QDate(2025, 3, 3), QTime(9, 0));
  task.end = QDateTime(QDate(2025, 3, 3), QTime(10, 30));
  task.state = QStringLiteral("upcoming");
  task.checklistJson = QStringLiteral("[]");
  task.tagsJson = QStringLiteral("[]");
  return task;
}

BoardItem boardItem(const QString& id, const QString& kind, QRectF rect, const QString& content,
                    const QString& label) {
  BoardItem item;
  item.id = id;
  item.kind = kind;
  item.content = content;
  item.label = label;
  item.x = rect.x();
  item.y = rect.y();
  item.width = rect.width();
  item.height = rect.height();
  return item;
}

BoardConnection boardConnection(const QString& from, const QString& to) {
  BoardConnection connection;
  // "in" to "out" becomes "in-out", so a second connection the same way between the same items
  // would repeat the id.
  connection.id = from + QStringLiteral("-") + to;
  connection.fromItemId = from;
  connection.toItemId = to;
  return connection;
}

std::vector<Json> taggedItems(const Json& page, const std::string& kind, const std::string& tag) {
  std::vector<Json> found;
  for (const Json& item : dumpedItems(page, kind)) {
    // An item without a tag counts as having an empty one instead of raising an error.
    if (item.value("tag", "") == tag) found.push_back(item);
  }
  return found;
}

std::vector<std::string> dumpedTexts(const Json& page) {
  std::vector<std::string> texts;
  for (const Json& item : dumpedItems(page, "text")) texts.push_back(item["text"]);
  return texts;
}

// Compares whole text items, so a part of a longer text is not found.
bool hasText(const Json& page, const std::string& text) {
  const std::vector<std::string> texts = dumpedTexts(page);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

QString writePicture(const QTemporaryDir& folder, const QString& name, const QImage& image,
                     const char* format) {
  const QString path = folder.filePath(name);
  // The format argument decides the encoding, whatever suffix the name has.
  image.save(path, format);
  return path;
}

}  // namespace nolvex::testing
