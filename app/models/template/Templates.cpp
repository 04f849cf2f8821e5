/*
 * Cleans task content in two directions that share one set of helpers: outgoing when a template is
 * made from a task, incoming when one arrives from outside. Block layouts run through cleanLayout,
 * which hands each top-level block to the recursive cleanBlock; cleanPages does the same for the
 * blocks of each extra page and also unticks its checklist. What is left behind is counted through
 * an int reference passed down the recursion and comes back in SharedContent beside the new JSON.
 * Templates::from joins the outgoing results and the tidied name into one TaskTemplate.
 */
#include "models/template/Templates.h"

#include <QUrl>
#include <algorithm>

#include "models/canvas/CanvasContent.h"
#include "models/page/BlockPage.h"
#include "models/page/PageBlockDescriptor.h"
#include "models/page/PageLayout.h"

namespace nolvex {

namespace {

// Which rules clean the content: those of an outgoing share, or the stricter ones for content
// that arrives from outside.
enum class Direction { outgoing, incoming };

// The limit counts UTF-16 units, not visible characters, and must be at least 1 because the last
// unit is read after the cut.
std::optional<QString> tidy(const QString& text, int limit) {
  QString tidied = text.simplified();
  if (tidied.isEmpty()) return std::nullopt;
  if (tidied.size() > limit) {
    tidied.truncate(limit);
    // A cut between the two halves of a surrogate pair would leave a broken character, so the lone
    // first half goes too: with limit 60 and an emoji on units 60 and 61, 59 units remain.
    if (tidied.back().isHighSurrogate()) tidied.chop(1);
    // The cut can fall just after a blank between words, which simplified() could not have
    // removed.
    tidied = tidied.trimmed();
  }
  return tidied;
}

QList<PageBlockCheck> untickedChecks(const QList<PageBlockCheck>& checks) {
  QList<PageBlockCheck> cleared;
  for (const PageBlockCheck& check : checks) cleared.append(PageBlockCheck{check.text, false});
  return cleared;
}

// Needs both a web scheme and a host: a file address fails on its scheme, and a bare scheme with
// nothing after it fails on the host.
bool isWebAddress(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

// Collects only the fields to replace, then applies them in one copyWith, so the given block stays
// untouched. The caller's running total in left is added to, never reset.
PageBlock cleanBlock(const PageBlock& block, Direction direction, int& left) {
  PageBlockChanges changes;
  switch (PageBlockDescriptors::of(block.kind).shared) {
    case SharedCleaning::picture:
      if (block.image.hasPicture()) ++left;
      changes.image = PageImage{QString(), block.image.fit, block.image.height};
      break;
    case SharedCleaning::fileLinks:
      // Blank links are dropped with the rest but not counted, since they name no file.
      left += static_cast<int>(
          std::count_if(block.links.begin(), block.links.end(),
                        [](const QString& link) { return !link.trimmed().isEmpty(); }));
      changes.links = QStringList();
      break;
    case SharedCleaning::webLinkOnly:
      // A link from outside may only point at the web, never at a file on this machine.
      if (direction == Direction::incoming && !block.links.isEmpty() &&
          !isWebAddress(block.links.first())) {
        // A blank first link fails the address test as well, so the list is emptied, but nothing
        // was lost and the count stays.
        if (!block.links.first().trimmed().isEmpty()) ++left;
        changes.links = QStringList();
      }
      break;
    case SharedCleaning::answers:
      changes.body = QString();
      changes.checks = untickedChecks(block.checks);
      break;
    case SharedCleaning::ticks:
      changes.checks = untickedChecks(block.checks);
      break;
    case SharedCleaning::ink:
      changes.body = QString();
      break;
    case SharedCleaning::none:
      break;
  }
  // Children are cleaned by their own kind, whatever the parent's kind is, and add to the same
  // total.
  if (!block.children.isEmpty()) {
    QList<PageBlock> children;
    for (const PageBlock& child : block.children) {
      children.append(cleanBlock(child, direction, left));
    }
    changes.children = children;
  }
  return block.copyWith(changes);
}

// The layout cleaned block by block; the hidden sections go along unchanged.
SharedContent cleanLayout(const std::optional<QString>& text, Direction direction) {
  // Absent, empty and unreadable text all end the same way: no JSON and a count of 0.
  if (!text || text->isEmpty()) return {};
  auto layout = PageLayout::decode(text);
  if (!layout) return {};
  SharedContent shared;
  QList<PageBlock> blocks;
  for (const PageBlock& block : layout->blocks) {
    blocks.append(cleanBlock(block, direction, shared.filesLeftBehind));
  }
  shared.json = layout->copyWith({.blocks = blocks}).encode();
  return shared;
}

// A drawing from outside without its media items, which name files; unreadable drawings go.
std::optional<QString> receivedDrawing(const std::optional<QString>& text, int& left) {
  if (!text) return std::nullopt;
  auto content = CanvasContent::decode(text);
  if (!content) return std::nullopt;
  // Generic because the three media lists hold different item types. It only counts; the lists are
  // emptied below whether or not their items have a path.
  const auto count = [&](const auto& items) {
    for (const auto& item : items) {
      if (!item.path.trimmed().isEmpty()) ++left;
    }
  };
  count(content->images);
  count(content->audios);
  count(content->videos);
  return content
      ->copyWith({.images = QList<CanvasImageItem>(),
                  .videos = QList<CanvasVideoItem>(),
                  .audios = QList<CanvasAudioItem>()})
      .encode();
}

SharedContent cleanPages(const std::optional<QString>& text, Direction direction) {
  if (!text || text->isEmpty()) return {};
  auto pages = decodeAdditionalPages(text);
  if (!pages) return {};
  SharedContent shared;
  QList<BlockPage> cleaned;
  for (const BlockPage& page : *pages) {
    // Starting from a full copy carries over the page fields that are not cleaned here. A page
    // whose blocks cannot be read stays in the list without blocks.
    BlockPage copy = page;
    copy.checklistJson = Templates::untickedJson(page.checklistJson);
    const SharedContent blocks = cleanLayout(page.blocksJson, direction);
    shared.filesLeftBehind += blocks.filesLeftBehind;
    copy.blocksJson = blocks.json;
    if (direction == Direction::incoming) {
      // Adds straight to the total of all pages, while the count of the blocks comes back
      // separately and is added above.
      copy.canvasStrokesJson = receivedDrawing(page.canvasStrokesJson, shared.filesLeftBehind);
    }
    cleaned.append(copy);
  }
  shared.json = encodeAdditionalPages(cleaned);
  return shared;
}

// Anything but an array becomes a null value, over which a loop runs zero times, so callers need
// no check of their own.
Json parsedList(const QString& text) {
  const Json parsed = parseJson(text);
  return parsed.is_array() ? parsed : Json();
}

}  // namespace

std::optional<QString> Templates::tidyName(const QString& text) {
  return tidy(text, kMaxName);
}

std::optional<QString> Templates::tidyBlurb(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return tidy(fromUtf8(value.get_ref<const std::string&>()), kMaxBlurb);
}

SharedContent Templates::sharedBlocks(const std::optional<QString>& pageBlocksJson) {
  return cleanLayout(pageBlocksJson, Direction::outgoing);
}

SharedContent Templates::sharedPages(const std::optional<QString>& pagesJson) {
  return cleanPages(pagesJson, Direction::outgoing);
}

SharedContent Templates::receivedBlocks(const std::optional<QString>& pageBlocksJson) {
  return cleanLayout(pageBlocksJson, Direction::incoming);
}

SharedContent Templates::receivedPages(const std::optional<QString>& pagesJson) {
  return cleanPages(pagesJson, Direction::incoming);
}

QStringList Templates::unticked(const QString& checklistJson) {
  QStringList texts;
  for (const Json& item : parsedList(checklistJson)) {
    if (!item.is_object()) continue;
    const auto text = item.find("text");
    // The type is tested before get_ref, which throws when the value is not a string.
    if (text == item.end() || !text->is_string() || text->get_ref<const std::string&>().empty()) {
      continue;
    }
    texts.append(fromUtf8(text->get_ref<const std::string&>()));
  }
  return texts;
}

// Picks items by id, where unticked picks them by text: an item with an id and no text is kept
// here and skipped there, and the reverse holds for one with only a text.
QString Templates::untickedJson(const QString& checklistJson) {
  Json kept = Json::array();
  for (const Json& item : parsedList(checklistJson)) {
    if (!item.is_object()) continue;
    const auto id = item.find("id");
    if (id == item.end() || !id->is_string()) continue;
    // Copying the whole item keeps its other fields; "done" is added if it was missing.
    Json copy = item;
    copy["done"] = false;
    kept.push_back(std::move(copy));
  }
  return dumpJson(kept);
}

// Description, tags, colour, author and time pass through as given; the name, checklist, length
// and page content are tidied first.
TaskTemplate Templates::from(const TemplateSource& source) {
  const SharedContent blocks = sharedBlocks(source.pageBlocksJson);
  const SharedContent pages = sharedPages(source.pagesJson);
  TaskTemplate made;
  made.name = tidyName(source.name).value_or(QStringLiteral("Untitled"));
  made.by = source.by;
  made.description = source.description;
  made.checklist = unticked(source.checklistJson);
  made.color = source.color;
  // A length of zero or less becomes 1 second, and one above the maximum is cut to it.
  made.seconds = std::clamp<qint64>(source.seconds, 1, TaskTemplate::kMaxSeconds);
  made.tags = source.tags;
  made.pages = pages.json;
  made.pageBlocks = blocks.json;
  // Three separate counts: 2 attachments left behind earlier, 1 picture in the main blocks and 3
  // files in the extra pages give 6.
  made.missingFiles = source.filesLeftBehind + blocks.filesLeftBehind + pages.filesLeftBehind;
  made.at = source.at;
  return made;
}

}  // namespace nolvex
