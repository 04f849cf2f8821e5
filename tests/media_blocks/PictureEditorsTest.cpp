/*
 * Runs the image and gallery editors over real files and checks what they display and what they
 * report. Blocks come from one helper with one fixed id, the fixture turns them into live editors,
 * and edits come back through its list of reports. A picture may arrive after its editor is built,
 * so tests pump the event loop until the view is loaded or missing before they read it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>
#include <sys/stat.h>

#include "media_blocks/MediaFixture.h"
#include "support/EventLoopWait.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPictureView.h"
#include "widgets/inspector/pageblocks/BlockPictures.h"
#include "widgets/inspector/pageblocks/GalleryEditor.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/ImageBlockEditor.h"

namespace nolvex {
namespace {

// Its first eight characters, k7f2w9x3, are the prefix that copied files are expected to carry.
const QString kPictureBlockId = QStringLiteral("k7f2w9x3-5c1e-4b7a-9d0f-2a6e8c4b1d3f");

PageBlock pictureBlockOf(PageBlockKind kind, const QString& path = {}) {
  PageBlock block;
  block.id = kPictureBlockId;
  block.kind = kind;
  block.image.path = path;
  return block;
}

// The CRC of a PNG chunk (type and data).
quint32 pngChunkCrc(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    // The cast matters where char is signed: a byte above 0x7F would otherwise be sign-extended
    // and flip the upper 24 bits too.
    crc ^= quint8(byte);
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the reflected
    // CRC-32 polynomial is mixed in only for set bits, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// A small PNG whose header claims a picture of width × height.
QByteArray pngClaiming(quint32 width, quint32 height) {
  // A real 1 × 1 picture supplies a well-formed file; only its header is rewritten, so the result
  // stays tiny whatever size it claims.
  QImage tiny(1, 1, QImage::Format_RGB32);
  tiny.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  tiny.save(&buffer, "PNG");
  // Signature (8), length (4), "IHDR" (4), then width and height, big-endian.
  const auto putBigEndian = [&bytes](int at, quint32 value) {
    // Highest byte first: 60000 is 0x0000EA60, so the four bytes become 00 00 EA 60.
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
  };
  // The width starts at 8 + 4 + 4 = 16 and the height four bytes later, at 20.
  putBigEndian(16, width);
  putBigEndian(20, height);
  // Has to come after both sizes are written, since the sum covers bytes 12 to 28: the type and
  // the 13 bytes of header data. With the old sum, a reader that checks it would reject the header
  // as corrupt before considering the size.
  putBigEndian(8 + 4 + 4 + 13, pngChunkCrc(bytes.mid(12, 4 + 13)));
  return bytes;
}

class PictureEditorsTest : public testing::MediaFixture {};

TEST_F(PictureEditorsTest, APictureClaimingAHugeSizeIsRefusedAndShownAsMissing) {
  const QString bomb = QDir(root()).filePath(QStringLiteral("bomb.png"));
  QFile file(bomb);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pngClaiming(60000, 60000));
  file.close();
  // Checks the set-up: the header must parse and report the claimed size, or the refusal below
  // could come from a malformed header. At four bytes a pixel, a picture that size would need 14.4
  // GB.
  ASSERT_EQ(QImageReader(bomb).size(), QSize(60000, 60000));
  EXPECT_TRUE(decodeBlockPicture(bomb, 440).isNull());
  auto* editor = editorOf<ImageBlockEditor>(pictureBlockOf(PageBlockKind::image, bomb));
  ASSERT_TRUE(testing::pumpUntil([&] { return editor->pictureView()->isLoaded(); }));
  EXPECT_TRUE(editor->pictureView()->isMissing());
}

TEST_F(PictureEditorsTest, ABlankPathOffersToChooseAPicture) {
  // Spaces alone count as no path, so the button appears. A path that names an absent file gets
  // the placeholder instead, as a later test shows.
  auto* editor = editorOf<ImageBlockEditor>(pictureBlockOf(PageBlockKind::image, "   "));
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->chooseButton()->isVisible());
  EXPECT_EQ(editor->chooseButton()->text(), QStringLiteral("Choose a picture"));
  EXPECT_FALSE(editor->pictureView()->isVisible());
}

TEST_F(PictureEditorsTest, TheBoxIsTheImageHeightAndThePictureDecodedAtTwiceIt) {
  const QString photo = writePicture(QStringLiteral("tall.png"), QSize(900, 1800));
  struct Case {
    double height;
    int box;
    int decoded;
  };
  // A height of 0 means none was set and gives the default box of 220, decoded at 440; 300 gives
  // 600. The source is 1800 high, so both decodes have to scale down.
  for (const Case& c : {Case{0, 220, 440}, Case{300, 300, 600}}) {
    PageBlock block = pictureBlockOf(PageBlockKind::image, photo);
    block.image.height = c.height;
    auto* editor = editorOf<ImageBlockEditor>(block);
    ASSERT_NE(editor, nullptr);
    BlockPictureView* view = editor->pictureView();
    EXPECT_FALSE(editor->chooseButton()->isVisible());
    ASSERT_TRUE(testing::pumpUntil([&] { return view->isLoaded(); }));
    EXPECT_EQ(view->height(), c.box) << c.height;
    EXPECT_EQ(view->width(), editor->width());
    EXPECT_EQ(view->decodeHeight(), c.decoded);
    EXPECT_EQ(view->image().height(), c.decoded) << "never decoded at full size";
    EXPECT_FALSE(view->isMissing());
    EXPECT_EQ(editor->captionField()->input().hint, QStringLiteral("Caption (optional)"));
    EXPECT_EQ(editor->replaceButton()->text(), QStringLiteral("Replace"));
    EXPECT_TRUE(editor->replaceButton()->compact());
  }
}

// The toolbar sets fit and height through the page-block handle; the editor takes the new block.
TEST_F(PictureEditorsTest, ANewFitAndHeightFromTheToolbarResizeTheBoxAndItsDecode) {
  const QString photo = writePicture(QStringLiteral("wide.png"), QSize(1600, 900));
  PageBlock block = pictureBlockOf(PageBlockKind::image, photo);
  auto* editor = editorOf<ImageBlockEditor>(block);
  block.image.fit = PageImageFit::cover;
  block.image.height = 120;
  // Replaces the input while the decode for the default box may still be under way. The view has
  // to settle on the new height, 2 × 120 = 240, and not on a picture 440 high.
  editor->setInput(inputOf(block));
  BlockPictureView* view = editor->pictureView();
  ASSERT_TRUE(testing::pumpUntil([&] { return view->isLoaded(); }));
  EXPECT_EQ(view->height(), 120);
  EXPECT_EQ(view->decodeHeight(), 240);
  EXPECT_EQ(view->fit(), PageImageFit::cover);
  EXPECT_EQ(view->image().height(), 240);
}

TEST_F(PictureEditorsTest, ASmallPictureKeepsItsSizeAndOneDecodeServesEveryView) {
  const QString photo = writePicture(QStringLiteral("small.png"), QSize(60, 40));
  auto* first = editorOf<ImageBlockEditor>(pictureBlockOf(PageBlockKind::image, photo));
  auto* second = editorOf<ImageBlockEditor>(pictureBlockOf(PageBlockKind::image, photo));
  ASSERT_TRUE(testing::pumpUntil(
      [&] { return first->pictureView()->isLoaded() && second->pictureView()->isLoaded(); }));
  // 40 rows are fewer than the 440 asked for, and the picture is not enlarged to fill them.
  EXPECT_EQ(first->pictureView()->image().size(), QSize(60, 40));
  // Both views want the same path at the same decode height and share the container's picture
  // store, so the second has to reuse the first one's decode.
  EXPECT_EQ(container().read(blockPicturesProvider)->decodesStarted(), 1);
}

TEST_F(PictureEditorsTest, AMissingOrUndecodablePictureShowsThePlaceholder) {
  const QString garbage = QDir(root()).filePath(QStringLiteral("notes.png"));
  QFile file(garbage);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("these bytes are not a picture");
  file.close();
  // Two different failures: no file at all, and a file that exists but whose bytes are not a
  // picture.
  for (const QString& path : {QDir(root()).filePath(QStringLiteral("gone.png")), garbage}) {
    auto* editor = editorOf<ImageBlockEditor>(pictureBlockOf(PageBlockKind::image, path));
    BlockPictureView* view = editor->pictureView();
    ASSERT_TRUE(testing::pumpUntil([&] { return view->isMissing(); })) << qPrintable(path);
    EXPECT_EQ(view->height(), 220);
    // The block still has a path, so the editor does not fall back to offering a first choice.
    EXPECT_FALSE(editor->chooseButton()->isVisible());
  }
}

// A page may name a pipe or a device (an agent can write any path into a block): opening one
// would wait for a writer or read forever. Such a path shows as missing and is never opened.
TEST_F(PictureEditorsTest, APathToAPipeOrADeviceShowsAsMissingAndIsNeverOpened) {
  const QString pipe = QDir(root()).filePath(QStringLiteral("pipe.png"));
  // The path is encoded for the file system because mkfifo takes bytes. The result is asserted, as
  // without the pipe the test would only cover an absent file.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
    EXPECT_FALSE(lookUpBlockPicture(path).present) << qPrintable(path);
    EXPECT_TRUE(decodeBlockPicture(path, 440).isNull()) << qPrintable(path);
    auto* editor = editorOf<ImageBlockEditor>(pictureBlockOf(PageBlockKind::image, path));
    // Read without pumping the event loop: the view has to know this as soon as the editor is
    // built.
    EXPECT_TRUE(editor->pictureView()->isMissing()) << qPrintable(path);
  }
  // Zero after both editors shows that the paths are turned away before a decode starts, not after
  // one has failed.
  EXPECT_EQ(container().read(blockPicturesProvider)->decodesStarted(), 0);
}

TEST_F(PictureEditorsTest, ReplacingKeepsFitHeightAndCaptionAndCopiesUnderTheBlockId) {
  const QString old = writePicture(QStringLiteral("old.png"), QSize(40, 40));
  picker->openAnswer = {writePicture(QStringLiteral("new.png"), QSize(50, 30))};
  PageBlock block = pictureBlockOf(PageBlockKind::image, old);
  block.image.fit = PageImageFit::cover;
  block.image.height = 300;
  block.title = QStringLiteral("Harbour at dawn");
  auto* editor = editorOf<ImageBlockEditor>(block);
  editor->replaceButton()->click();
  ASSERT_TRUE(waitForReports(1));
  // A reference into the reports vector, valid only until another report is appended.
  const PageBlock& replaced = reports.back();
  EXPECT_EQ(replaced.image.fit, PageImageFit::cover);
  EXPECT_EQ(replaced.image.height, 300);
  EXPECT_EQ(replaced.title, QStringLiteral("Harbour at dawn"));
  const QFileInfo copy(replaced.image.path);
  EXPECT_TRUE(copy.isFile());
  EXPECT_EQ(copy.absolutePath(), attachments().canonicalPath());
  // The name is made of the first eight characters of the block id, an underscore, the picked
  // file's stem and a hyphen. The test leaves the rest of the name open.
  EXPECT_TRUE(copy.fileName().startsWith(QStringLiteral("k7f2w9x3_new-"))) << qPrintable(copy.fileName());
  // The view has already moved to the copy, not to the file that was picked.
  EXPECT_EQ(editor->pictureView()->path(), replaced.image.path);
}

TEST_F(PictureEditorsTest, ACancelledOrEmptyPickChangesNothing) {
  // The empty list stands for a cancelled dialog. The second answer has entries, but a null string
  // and two spaces are both blank, so no path is left to copy.
  for (const QStringList& answer : {QStringList{}, QStringList{QString(), QStringLiteral("  ")}}) {
    picker->openAnswer = answer;
    auto* image = editorOf<ImageBlockEditor>(pictureBlockOf(PageBlockKind::image));
    image->chooseButton()->click();
    auto* gallery = editorOf<GalleryEditor>(pictureBlockOf(PageBlockKind::gallery));
    gallery->chooseButton()->click();
    // There is no event to wait for when nothing should happen, so pending work is run first to
    // let a wrong report show up. Both editors and both rounds share one list, which has to stay
    // empty throughout.
    testing::drainEvents();
    EXPECT_TRUE(reports.empty());
  }
}

TEST_F(PictureEditorsTest, PicksGoToTheEndInThePickersOrderAndRemovingKeepsTheRest) {
  PageBlock block = pictureBlockOf(PageBlockKind::gallery);
  block.links = {writePicture(QStringLiteral("a.png"), QSize(30, 30)),
                 writePicture(QStringLiteral("b.png"), QSize(30, 30))};
  picker->openAnswer = {writePicture(QStringLiteral("c.png"), QSize(30, 30)),
                        writePicture(QStringLiteral("d.png"), QSize(30, 30)),
                        writePicture(QStringLiteral("e.png"), QSize(30, 30))};
  auto* editor = editorOf<GalleryEditor>(block);
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->thumbs().size(), 2);
  EXPECT_EQ(editor->addMoreButton()->text(), QStringLiteral("Add more"));
  editor->addMoreButton()->click();
  ASSERT_TRUE(waitForReports(1));
  const QStringList five = reports.back().links;
  ASSERT_EQ(five.size(), 5);
  // The pictures already in the gallery keep their original paths; only new picks are copied to
  // the attachments folder.
  EXPECT_EQ(five.mid(0, 2), block.links);
  const QStringList stems{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(QFileInfo(five[2 + i]).fileName().startsWith(QStringLiteral("k7f2w9x3_") + stems[i] + u'-'))
        << qPrintable(five[2 + i]);
    EXPECT_EQ(QFileInfo(five[2 + i]).absolutePath(), attachments().canonicalPath());
  }
  ASSERT_EQ(editor->thumbs().size(), 5);
  for (GalleryThumb* thumb : editor->thumbs()) {
    EXPECT_EQ(thumb->size(), QSize(160, 160));
    // Twice the 160-pixel side of the thumb, the same doubling as in the image editor.
    EXPECT_EQ(thumb->picture()->decodeHeight(), 320);
    EXPECT_EQ(thumb->picture()->fit(), PageImageFit::cover);
    EXPECT_EQ(thumb->removeButton()->toolTip(), QStringLiteral("Remove"));
  }

  editor->thumbs()[1]->removeButton()->click();
  // Two in all: one report for the three picks together and one for the removal, which arrives
  // during the click without any pumping.
  ASSERT_EQ(reports.size(), 2u);
  QStringList expected = five;
  expected.removeAt(1);
  EXPECT_EQ(reports.back().links, expected);
  ASSERT_EQ(editor->thumbs().size(), 4);
  // With the second picture gone, the first new pick moves from index 2 to index 1, so the thumbs
  // follow the reported order.
  EXPECT_EQ(editor->thumbs()[1]->picture()->path(), five[2]);
}

TEST_F(PictureEditorsTest, AnEmptyGalleryOffersToChoosePictures) {
  auto* editor = editorOf<GalleryEditor>(pictureBlockOf(PageBlockKind::gallery));
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->chooseButton()->isVisible());
  EXPECT_EQ(editor->chooseButton()->text(), QStringLiteral("Choose pictures"));
  EXPECT_TRUE(editor->thumbs().isEmpty());
}

}  // namespace
}  // namespace nolvex
