#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <set>

#include "models/page/PageBlock.h"
#include "models/page/PageBlockDescriptor.h"
#include "models/page/PageBlockFactory.h"
#include "state/export/taskpdf/TaskPdfParts.h"
#include "support/AppFixture.h"
#include "utils/export/pdf/layout/PdfPictureCache.h"
#include "widgets/inspector/pageblocks/AddBlockBar.h"
#include "widgets/inspector/pageblocks/BlockEditor.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/KindTile.h"

namespace nolvex {
namespace {

using K = PageBlockKind;

// Walks every kind through every place that must know it, so that a kind added to the table
// without its editor, its printed form, its tile or its stored name fails here.
class EveryBlockKindTest : public testing::AppFixture {
 protected:
  EveryBlockKindTest() {
    picture = QDir(root()).filePath(QStringLiteral("sample.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(picture, "PNG");
  }

  // A block of the kind with every field filled the way its kind reads it.
  PageBlock filled(PageBlockKind kind) const {
    PageBlock block;
    block.id = QStringLiteral("b-") + PageBlockKindX::name(kind);
    block.kind = kind;
    block.title = QStringLiteral("Sample title");
    block.body = QStringLiteral("Sample body");
    block.links = {kind == K::gallery || kind == K::file || kind == K::voiceClip
                       ? picture
                       : QStringLiteral("https://example.com")};
    if (kind == K::countdown) block.links = {QStringLiteral("2030-01-01T09:00:00")};
    block.checks = {PageBlockCheck{QStringLiteral("Step"), false}};
    block.cells = {{QStringLiteral("A"), QStringLiteral("B")},
                   {QStringLiteral("1"), QStringLiteral("2")}};
    block.bars = {PageBlockBar{QStringLiteral("Bar"), 3}};
    block.image.path = picture;
    if (kind == K::frame || kind == K::toggle) {
      PageBlock child;
      child.id = block.id + QStringLiteral("-child");
      child.kind = K::text;
      child.body = QStringLiteral("Inside");
      block.children = {child};
    }
    return block;
  }

  QString picture;
};

TEST_F(EveryBlockKindTest, EveryKindHasAnEditorOrItsPartView) {
  for (PageBlockKind kind : PageBlockKindX::all()) {
    SCOPED_TRACE(PageBlockKindX::name(kind).toStdString());
    QWidget parent;
    std::vector<PageBlockKind> partsAsked;
    BlockEditorInput input;
    input.block = filled(kind);
    input.onChanged = [](const PageBlock&) {};
    input.partBuilder = [&partsAsked](PageBlockKind asked, QWidget* into) {
      partsAsked.push_back(asked);
      return new QWidget(into);
    };
    QWidget* view = editorForBlock(container(), input, &parent);
    ASSERT_NE(view, nullptr);
    if (PageBlockKindX::isPlacement(kind)) {
      EXPECT_EQ(partsAsked, std::vector<PageBlockKind>{kind});
    } else {
      EXPECT_TRUE(partsAsked.empty());
      EXPECT_NE(qobject_cast<BlockEditor*>(view), nullptr);
    }
  }
}

TEST_F(EveryBlockKindTest, EveryKindPrintsInTheTaskDocumentButThoseShownElsewhere) {
  // The title and the voice note and files print in the document's head and tail, and a synced
  // block prints as its source, resolved before the blocks are printed.
  const std::set<PageBlockKind> printedElsewhere{K::pageTitle, K::pageVoice, K::pageAttachments,
                                                 K::synced};
  PdfPictureCache pictures;
  for (PageBlockKind kind : PageBlockKindX::all()) {
    SCOPED_TRACE(PageBlockKindX::name(kind).toStdString());
    const PageBlock block = filled(kind);
    // A heading on the page gives the contents something to list.
    PdfBlockScope scope{false, {filled(K::heading), block}, {}, &pictures};
    scope.placements[kind] = {TaskPdf::body(QStringLiteral("Placed part"))};
    const PdfElements elements = TaskPdf::pageBlockElements(block, scope);
    EXPECT_EQ(elements.empty(), printedElsewhere.count(kind) == 1);
  }
}

TEST_F(EveryBlockKindTest, TheAddGridOffersEveryKindAndAddsItBlank) {
  QList<PageBlock> added;
  AddBlockBarInput input;
  input.onAdd = [&added](const PageBlock& block) { added.append(block); };
  input.label = QStringLiteral("Add to this page");
  AddBlockBar bar(container(), std::move(input));
  for (PageBlockKind kind : PageBlockKindX::all()) {
    SCOPED_TRACE(PageBlockKindX::name(kind).toStdString());
    bar.setFace(AddBlockBar::Face::kinds);
    KindTile* tile = bar.tile(kind);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->text(), PageBlockKindX::label(kind));
    added.clear();
    tile->click();
    if (kind == K::table) {
      // A table asks for its size before it is added.
      EXPECT_EQ(bar.face(), AddBlockBar::Face::size);
      continue;
    }
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first().kind, kind);
  }
}

TEST_F(EveryBlockKindTest, EveryKindKeepsItsKindThroughItsStoredForm) {
  std::set<QString> names;
  for (PageBlockKind kind : PageBlockKindX::all()) {
    SCOPED_TRACE(PageBlockKindX::name(kind).toStdString());
    EXPECT_TRUE(names.insert(PageBlockKindX::name(kind)).second);
    EXPECT_FALSE(PageBlockKindX::label(kind).isEmpty());
    EXPECT_FALSE(PageBlockKindX::icon(kind).isEmpty());
    const auto read = PageBlock::fromJson(filled(kind).toJson());
    ASSERT_TRUE(read.ok());
    ASSERT_TRUE(read.value().has_value());
    EXPECT_EQ(read.value()->kind, kind);
    EXPECT_EQ(blankPageBlock(kind).kind, kind);
  }
}

}  // namespace
}  // namespace nolvex
