/*
 * Writes files of several kinds into the fixture's directory and checks how they are previewed,
 * first through the text and PDF readers alone, then through the viewer sheet, which picks a body
 * widget to suit the file. Text and PDF bodies may still be reading when the viewer appears, so
 * tests wait for them before looking at the text. Where one test opens several viewers, each is
 * dismissed and its events drained before the next one opens.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "PaletteFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeAudio.h"
#include "utils/preview/PdfTextPreview.h"
#include "utils/preview/TextFilePreview.h"
#include "widgets/palette/FileViewer.h"
#include "widgets/palette/FileViewerBodies.h"
#include "widgets/palette/PaletteOpeners.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// Expected in place of text when the pages of a PDF carry none.
const QString kScanSentence = QString::fromUtf8(
    "No text in this one \u2014 it is probably a scan. Attach it to Nolvex with the paperclip and "
    "a model that can see will read it.");

class FileViewerTest : public testing::PaletteFixture {
 protected:
  QString pathOf(const QString& name) const { return QDir(root()).filePath(name); }
  // The file is closed when the local QFile goes out of scope, so the bytes are on disk by the
  // time the caller uses the returned path.
  QString writeBytes(const QString& name, const QByteArray& bytes) {
    QFile file(pathOf(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  // A PDF whose every page carries its own words, or only a picture.
  QString writePdf(const QString& name, int pages, bool words = true) {
    // At 72 dots per inch one drawing unit is one point, so the positions below are in points.
    QPdfWriter writer(pathOf(name));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
      // The writer starts out with a page of its own; calling newPage for the first one too would
      // put a blank page in front.
      if (page > 1) writer.newPage();
      if (words) {
        QFont font = painter.font();
        font.setPointSize(14);
        painter.setFont(font);
        painter.drawText(QPointF(40, 60), QStringLiteral("Page %1 holds plain words").arg(page));
      } else {
        QImage picture(200, 120, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        painter.drawImage(QPointF(40, 60), picture);
      }
    }
    // Ending the painter completes the document, which must happen before anyone reads the file.
    painter.end();
    return pathOf(name);
  }
  FileViewer* openViewer(const QString& path) {
    showFileViewer(container(), &window(), path);
    drainEvents();
    return sheet<FileViewer>();
  }
};

TEST_F(FileViewerTest, TextIsCutAfterItsCharactersAndReadNoFurtherThanTheyCanTake) {
  // 300000 characters exceed the limit of 200000, so the text is cut there and gets two line
  // breaks and an ellipsis, 200003 characters in all.
  const TextFilePreview shortish =
      readTextPreview(writeBytes("long.txt", QByteArray(300000, 'x')));
  ASSERT_TRUE(shortish.text);
  EXPECT_EQ(*shortish.text, QString(200000, u'x') + QString::fromUtf8("\n\n\u2026"));

  const TextFilePreview huge = readTextPreview(writeBytes("huge.log", QByteArray(3000000, 'y')));
  // Four bytes, the longest UTF-8 sequence, for each of 200001 characters: enough to fill the
  // limit and to tell that more follows, without reading all three million bytes.
  EXPECT_EQ(huge.bytesRead, 800004);
  ASSERT_TRUE(huge.text);
  EXPECT_EQ(huge.text->size(), 200003);

  // The read limit falls inside a three-byte character: the cut sequence is dropped, not an
  // error.
  const TextFilePreview cut = readTextPreview(
      writeBytes("euro.txt", "a" + QString(300000, QChar(0x20AC)).toUtf8()));
  // One byte for the "a" and 266667 characters of three bytes make 800002, so a read of 800004
  // bytes ends two bytes into the next character.
  ASSERT_TRUE(cut.text);
  EXPECT_EQ(cut.text->left(3), QString::fromUtf8("a\u20AC\u20AC"));
  EXPECT_TRUE(cut.text->endsWith(QString::fromUtf8("\n\n\u2026")));

  const TextFilePreview whole = readTextPreview(writeBytes("small.txt", "two\nlines"));
  // Below the limit the text comes back unchanged, with no ellipsis.
  EXPECT_EQ(whole.text, QStringLiteral("two\nlines"));
}

TEST_F(FileViewerTest, OnlyRegularUtf8FilesReadAsText) {
  // Opening a pipe for reading normally blocks until someone writes to it, so the reader has to
  // turn it down by its kind; otherwise this test would hang.
  ASSERT_EQ(::mkfifo(pathOf("pipe.txt").toLocal8Bit().constData(), 0600), 0);
  // An endless device, a pipe, a directory, a file whose 0xE9 byte followed by a space is not
  // valid UTF-8, and a path with nothing behind it.
  const QStringList unreadable = {QStringLiteral("/dev/zero"), pathOf("pipe.txt"), root(),
                                  writeBytes("latin.txt", QByteArray("caf\xe9 au lait")),
                                  pathOf("absent.txt")};
  for (const QString& path : unreadable) {
    const TextFilePreview preview = readTextPreview(path);
    EXPECT_FALSE(preview.text) << path.toStdString();
  }
  // Nothing was read at all, so the device was refused before its content was touched.
  EXPECT_EQ(readTextPreview(QStringLiteral("/dev/zero")).bytesRead, 0);
}

TEST_F(FileViewerTest, PdfTextKeepsItsWordsAndNamesThePagesLeftOut) {
  // Two pages more than the ten that are read.
  const QString twelve = readPdfTextPreview(writePdf("twelve.pdf", 12));
  EXPECT_TRUE(twelve.startsWith("Page 1 holds plain words")) << twelve.toStdString();
  EXPECT_TRUE(twelve.contains("Page 10 holds plain words"));
  EXPECT_FALSE(twelve.contains("Page 11"));
  EXPECT_TRUE(twelve.endsWith(QString::fromUtf8("\n\n\u2026 (first 10 of 12 pages)")));

  // When every page fits, the pages are joined by a line break and no closing remark is added.
  EXPECT_EQ(readPdfTextPreview(writePdf("short.pdf", 2)),
            "Page 1 holds plain words\nPage 2 holds plain words");
  EXPECT_EQ(readPdfTextPreview(writePdf("scan.pdf", 1, false)), kScanSentence);

  QFile whole(writePdf("whole.pdf", 3));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  // A PDF keeps the index of its objects at the end, so the first third of the file lacks it.
  const QString truncated = writeBytes("truncated.pdf", bytes.left(bytes.size() / 3));
  EXPECT_EQ(readPdfTextPreview(truncated), "That PDF could not be read.");
  EXPECT_EQ(readPdfTextPreview(root()), "That PDF could not be read.");
}

TEST_F(FileViewerTest, TheViewerPicksItsBodyByTheKindOfFile) {
  // 2048 bytes are shown as 2 KB, and the type is named by the extension in capitals.
  FileViewer* viewer = openViewer(writeBytes("archive.zip", QByteArray(2048, '\0')));
  ASSERT_TRUE(viewer);
  auto* note = qobject_cast<ViewerNote*>(viewer->body());
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text(), "No preview for ZIP, 2 KB. It is still here, and Nolvex can still send it.");
  overlay()->dismiss();
  drainEvents();

  viewer = openViewer(writeBytes("notes.txt", "hello\nthere"));
  auto* text = qobject_cast<ViewerText*>(viewer->body());
  ASSERT_TRUE(text);
  // Keeps the event loop turning until the read is over; before that the shown text is not
  // settled.
  ASSERT_TRUE(testing::pumpUntil([text] { return !text->isReading(); }));
  EXPECT_EQ(text->shownText(), "hello\nthere");
  overlay()->dismiss();
  drainEvents();

  viewer = openViewer(writePdf("doc.pdf", 1));
  auto* pdf = qobject_cast<ViewerText*>(viewer->body());
  ASSERT_TRUE(pdf);
  ASSERT_TRUE(testing::pumpUntil([pdf] { return !pdf->isReading(); }));
  EXPECT_EQ(pdf->shownText(), "Page 1 holds plain words");
  overlay()->dismiss();
  drainEvents();

  QImage picture(1600, 900, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(pathOf("wide.png")));
  viewer = openViewer(pathOf("wide.png"));
  auto* image = qobject_cast<ViewerImage*>(viewer->body());
  ASSERT_TRUE(image);
  ASSERT_TRUE(image->decoded());
  // Decoded at the view's size, not the file's.
  EXPECT_LE(image->picture().width(), 560);
  overlay()->dismiss();
  drainEvents();

  // Text under a picture's name still gets the image body, which then shows a note instead of a
  // picture.
  viewer = openViewer(writeBytes("broken.png", "not a picture"));
  image = qobject_cast<ViewerImage*>(viewer->body());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->note(), "That image could not be decoded.");
}

TEST_F(FileViewerTest, TheSoundPlaysAndPausesOnItsOwnPlayerAndStopsWithTheViewer) {
  // The fake has to be in place before the viewer opens, so that the viewer's player is one of its
  // own.
  const testing::FakeAudio audio = testing::installFakeAudio(container());
  const QString path = writeBytes("memo.mp3", QByteArray(64, '\0'));
  FileViewer* viewer = openViewer(path);
  ASSERT_TRUE(viewer);
  auto* sound = qobject_cast<ViewerAudio*>(viewer->body());
  ASSERT_TRUE(sound);
  // The log of the player made last, which is the one this viewer created.
  testing::FakePlayerLog& log = audio.players->last();
  sound->toggle();
  EXPECT_TRUE(sound->isPlaying());
  ASSERT_EQ(log.sources.size(), 1u);
  EXPECT_EQ(log.sources.back().path, path);
  EXPECT_EQ(log.plays, 1);
  sound->toggle();
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_EQ(log.pauses, 1);
  sound->toggle();
  // Plays the sound to its end: the body must return to not playing without another toggle.
  log.end();
  EXPECT_FALSE(sound->isPlaying());
  // Stops may have been counted already, so only the increase caused by closing is checked.
  const int stopsBefore = log.stops;
  overlay()->dismiss();
  // Runs the pending deletions at once, since the player is expected to stop when the viewer goes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_GT(log.stops, stopsBefore);
}

TEST_F(FileViewerTest, AFileGoneSinceTheListWasReadSaysSo) {
  const QString path = writeBytes("soon-gone.txt", "bye");
  // Removed before the viewer opens, so a name that would otherwise get a text body leads to a
  // note.
  ASSERT_TRUE(QFile::remove(path));
  FileViewer* viewer = openViewer(path);
  ASSERT_TRUE(viewer);
  auto* note = qobject_cast<ViewerNote*>(viewer->body());
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text(), "That file is not on this machine any more.");
}

TEST_F(FileViewerTest, AReadFinishingAfterTheViewerClosedChangesNothing) {
  FileViewer* viewer = openViewer(writeBytes("late.txt", QByteArray(500000, 'z')));
  ASSERT_TRUE(viewer);
  overlay()->dismiss();
  // The viewer is destroyed first and the events are drained afterwards, so a read that finishes
  // late finds no viewer to report to.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  drainEvents();
  EXPECT_FALSE(sheet<FileViewer>());
}

}  // namespace
}  // namespace nolvex
