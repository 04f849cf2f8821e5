/*
 * Checks how the attachments section lists paths, copies picked files into the app's attachments
 * folder, detaches entries and marks missing files. The section reports a complete new path list
 * through its callback, which the fixture only records in changes. Nothing flows back by itself,
 * so a test that wants to see the new list must pass it to setPaths. Files are created under the
 * fixture's root folder, apart from the folder that holds the copies.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "state/attachments/AttachmentStore.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/AttachmentLine.h"
#include "widgets/inspector/AttachmentsSection.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/OutlinedActionButton.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {
namespace {

// Copies are named after the first eight characters of this id, so the expected names below start
// with k7f2w9x3_.
const QString kAttachmentOwner = QStringLiteral("k7f2w9x3-aaaa-4bbb-8ccc-123456789012");

class AttachmentsSectionTest : public testing::AppFixture {
 protected:
  // Creates the parent folders first, since opening a file for writing does not make them.
  QString writeFile(const QString& relative) {
    const QString path = QDir(root()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bytes");
    return path;
  }
  std::unique_ptr<AttachmentsSection> section(const QStringList& paths) {
    return std::make_unique<AttachmentsSection>(
        container(), paths, [this](const QStringList& next) { changes.push_back(next); },
        kAttachmentOwner);
  }
  static QList<AttachmentLine*> lines(const AttachmentsSection& shown) {
    return shown.findChildren<AttachmentLine*>();
  }

  // One entry per callback, each holding the whole list, so its size also tells how often the
  // section reported.
  std::vector<QStringList> changes;
};

TEST(AttachmentsSectionRulesTest, IconsAndNamesFollowThePath) {
  const struct {
    const char* path;
    const char* icon;
  } icons[] = {
      {"/a/photo.JPEG", "image"},
      {"/a/report.PDF", "picture_as_pdf"},
      {"/a/sheet.csv", "table_chart"},
      {"/a/notes.md", "description"},
      {"/a/noextension", "insert_drive_file"},
      {"/a/archive.tar.gz", "insert_drive_file"},
  };
  // Matching ignores case and looks at the last suffix alone: photo.JPEG is an image, while
  // archive.tar.gz ends in gz and gets the general icon.
  for (const auto& c : icons) EXPECT_EQ(AttachmentsSection::_iconFor(c.path), c.icon) << c.path;
  // Backslashes count as separators on every platform, so a path stored on Windows still shows
  // just its file name.
  EXPECT_EQ(AttachmentsSection::shownName("C:\\x\\y.txt"), "y.txt");
  EXPECT_EQ(AttachmentsSection::shownName("/home/me/report.pdf"), "report.pdf");
  EXPECT_EQ(AttachmentsSection::shownName("plain"), "plain");
}

TEST_F(AttachmentsSectionTest, AnEmptyListShowsOnlyAddFile) {
  const auto shown = section({});
  EXPECT_TRUE(lines(*shown).isEmpty());
  const auto buttons = shown->findChildren<OutlinedActionButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons.front()->text(), "Add file");
  EXPECT_EQ(buttons.front()->height(), SmallSectionStyle::kOutlinedButtonHeight);
}

TEST_F(AttachmentsSectionTest, PickedFilesAreKeptInPickOrderAndHandedOverOnce) {
  auto picker = testing::installFakeFilePicker(container());
  const QString old = writeFile("mine/old.txt");
  const QString report = writeFile("picked/report.pdf");
  const QString photo = writeFile("picked/photo.png");
  const QString gone = QDir(root()).filePath("picked/gone.txt");
  // Covers an empty path, the same file twice and a file that was never created. The empty one is
  // dropped, so one old path plus four picks makes five.
  picker->openAnswer = {report, QString(), photo, report, gone};
  const auto shown = section({old});

  shown->_addFiles();
  ASSERT_TRUE(testing::pumpUntil([this] { return !changes.empty(); }));
  // Further events run before counting, so a second callback for the same pick would show up.
  testing::drainEvents();
  ASSERT_EQ(changes.size(), 1u);
  const QStringList& next = changes.front();
  ASSERT_EQ(next.size(), 5);
  EXPECT_EQ(next[0], old);
  const QString store = QDir(supportFolder()).filePath("attachments");
  const struct {
    int index;
    const char* start;
    const char* suffix;
  } kept[] = {{1, "k7f2w9x3_report-", ".pdf"},
              {2, "k7f2w9x3_photo-", ".png"},
              {3, "k7f2w9x3_report-", ".pdf"}};
  for (const auto& k : kept) {
    const QFileInfo copy(next[k.index]);
    EXPECT_TRUE(copy.fileName().startsWith(k.start)) << copy.fileName().toStdString();
    EXPECT_TRUE(copy.fileName().endsWith(k.suffix));
    // The returned paths have symbolic links resolved, so the expected folder is resolved as well.
    EXPECT_EQ(copy.absolutePath(), QFileInfo(store).canonicalFilePath());
    EXPECT_TRUE(copy.isFile());
  }
  // Picking the same report twice makes two copies, and the part after the dash keeps their names
  // apart.
  EXPECT_NE(next[1], next[3]);
  // A file that could not be copied stays attached where it was.
  EXPECT_EQ(next[4], gone);
}

TEST_F(AttachmentsSectionTest, ACancelledPickChangesNothing) {
  auto picker = testing::installFakeFilePicker(container());
  const auto shown = section({});
  shown->_addFiles();
  // Gives a late callback the chance to arrive before the list is checked for being empty.
  testing::drainEvents();
  EXPECT_TRUE(changes.empty());
}

TEST_F(AttachmentsSectionTest, DetachingTheSecondKeepsTheOthersInOrderAndTheFile) {
  const QStringList paths = {writeFile("a.txt"), writeFile("b.txt"), writeFile("c.txt")};
  const auto shown = section(paths);
  const auto shownLines = lines(*shown);
  ASSERT_EQ(shownLines.size(), 3);
  shownLines[1]->findChild<MiniAction*>("attachmentDetach")->click();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes.front(), (QStringList{paths[0], paths[2]}));
  // Detaching drops the path from the list but leaves the file on disk.
  EXPECT_TRUE(QFileInfo::exists(paths[1]));

  shown->setPaths(changes.front());
  // Lines whose deletion is deferred would still be found as children, so events run before the
  // lines are counted again.
  testing::drainEvents();
  ASSERT_EQ(lines(*shown).size(), 2);
  EXPECT_EQ(lines(*shown)[1]->path(), paths[2]);
}

TEST_F(AttachmentsSectionTest, AMissingFileSaysWhyInTheDangerColour) {
  const QString present = writeFile("here.txt");
  // Neither missing path is ever created. The folder decides the wording: a path inside the
  // attachments folder was a copy, and one elsewhere is the user's original.
  const QString goneCopy = QDir(supportFolder()).filePath("attachments/k7f2w9x3_x-1.pdf");
  const QString goneOriginal = QDir(root()).filePath("moved/away.pdf");
  const auto shown = section({present, goneCopy, goneOriginal});
  const auto shownLines = lines(*shown);
  ASSERT_EQ(shownLines.size(), 3);
  EXPECT_FALSE(shownLines[0]->isMissing());
  EXPECT_EQ(shownLines[0]->findChild<QLabel*>("attachmentMissing"), nullptr);
  const struct {
    int index;
    const char* text;
  } missing[] = {{1, "Missing — this copy is gone"},
                 {2, "Missing — the original has moved or been deleted"}};
  for (const auto& m : missing) {
    EXPECT_TRUE(shownLines[m.index]->isMissing());
    auto* note = shownLines[m.index]->findChild<QLabel*>("attachmentMissing");
    ASSERT_NE(note, nullptr);
    // The expected text holds a long dash, so it is decoded as UTF-8 before comparing.
    EXPECT_EQ(note->text(), QString::fromUtf8(m.text));
    EXPECT_EQ(note->palette().color(QPalette::WindowText),
              QColor::fromRgba(container().read(themeColorsProvider).state().danger));
  }
}

}  // namespace
}  // namespace nolvex
