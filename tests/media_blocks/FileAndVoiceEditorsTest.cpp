/*
 * Tests the page-block editors for files and voice clips, and the store that copies picked files,
 * against real files on disk. A test builds a block with mediaBlockOf(), opens an editor on it
 * through editorOf(), acts on the editor and reads what its host was told. Changed blocks gather
 * in reports, revealed paths in revealed and player activity in players->logs. Rules that recur
 * are that the caption outlives the file, that unlinking a file leaves it on disk, and that names
 * built from a block id stay inside the app's own folders.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

#include "media_blocks/MediaFixture.h"
#include "models/task/TaskBlockX.h"
#include "state/attachments/AttachmentStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/EventLoopWait.h"
#include "widgets/inspector/RoundIconButton.h"
#include "widgets/inspector/VoiceNoteSection.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockListParts.h"
#include "widgets/inspector/pageblocks/FileEditor.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/VoiceClipEditor.h"

namespace nolvex {
namespace {

// The first entry of links is the path of the file or recording, and an empty list means nothing
// has been chosen yet. The title, which serves as the caption, is left for the test to set.
PageBlock mediaBlockOf(PageBlockKind kind, const QString& id, QStringList links = {}) {
  PageBlock block;
  block.id = id;
  block.kind = kind;
  block.links = std::move(links);
  return block;
}

class FileAndVoiceEditorsTest : public testing::MediaFixture {
 protected:
  // Missing folders are made first, so a name such as "docs/report.pdf" works. A file that cannot
  // be opened is recorded as a failure, yet the path is still returned. The QFile is destroyed on
  // return, which flushes and closes it, so the caller finds the bytes on disk.
  QString writeFile(const QString& name, const QByteArray& bytes = "%PDF-1.4") {
    const QString path = QDir(root()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
};

TEST_F(FileAndVoiceEditorsTest, AMissingFileSaysWhetherItsCopyOrTheOriginalIsGoneAndIgnoresClicks) {
  struct Case {
    QString path;
    QString line;
  };
  // Neither file is created. The first path lies in the attachments folder and so counts as the
  // app's own copy, the second counts as the user's original, and the missing text depends on that
  // difference.
  const QString managed = attachments().filePath(QStringLiteral("k7f2w9x3_report-1.pdf"));
  const QString outside = QDir(root()).filePath(QStringLiteral("elsewhere/report.pdf"));
  for (const Case& c :
       {Case{managed, QStringLiteral("Missing \u2014 this copy is gone")},
        Case{outside, QStringLiteral("Missing \u2014 the original has moved or been deleted")}}) {
    auto* editor = editorOf<FileEditor>(
        mediaBlockOf(PageBlockKind::file, QStringLiteral("k7f2w9x3-1"), {c.path}));
    ASSERT_NE(editor, nullptr);
    // A stored link counts as a choice even when its file is gone, so the card is shown and not
    // the button.
    EXPECT_FALSE(editor->chooseButton()->isVisible());
    FileCard* card = editor->card();
    EXPECT_FALSE(card->isPresent());
    EXPECT_EQ(card->shownName(), QFileInfo(c.path).fileName());
    EXPECT_EQ(card->missingText(), c.line);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, card->height() / 2));
    // The mouse click gives no result to look at, so tap() is called as well: false tells that the
    // card declined.
    EXPECT_FALSE(card->tap());
  }
  // Checked after the loop to cover both cases. An empty reports also means that showing a missing
  // file does not alter the block.
  EXPECT_TRUE(revealed.isEmpty());
  EXPECT_TRUE(reports.empty());
}

TEST_F(FileAndVoiceEditorsTest, APresentFileIsRevealedOnAClick) {
  const QString report = writeFile(QStringLiteral("docs/report.pdf"));
  auto* editor =
      editorOf<FileEditor>(mediaBlockOf(PageBlockKind::file, QStringLiteral("f"), {report}));
  FileCard* card = editor->card();
  EXPECT_TRUE(card->isPresent());
  EXPECT_TRUE(card->missingText().isEmpty());
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, card->height() / 2));
  // Comparing with a list of one also catches a click that reveals the file twice.
  EXPECT_EQ(revealed, QStringList{report});
}

TEST_F(FileAndVoiceEditorsTest, RemovingTheFileKeepsTheCaptionAndTheFileOnDisk) {
  const QString report = writeFile(QStringLiteral("report.pdf"));
  PageBlock block = mediaBlockOf(PageBlockKind::file, QStringLiteral("f"), {report});
  block.title = QStringLiteral("Q3 numbers");
  auto* editor = editorOf<FileEditor>(block);
  EXPECT_EQ(editor->captionField()->input().hint, QStringLiteral("Caption (optional)"));
  editor->card()->removeButton()->click();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].links.isEmpty());
  EXPECT_EQ(reports[0].title, QStringLiteral("Q3 numbers"));
  // With no link left, the editor goes back to offering the choose button.
  EXPECT_TRUE(editor->chooseButton()->isVisible());
  EXPECT_EQ(editor->chooseButton()->text(), QStringLiteral("Choose a file"));
  EXPECT_TRUE(QFileInfo(report).isFile());
}

// Block ids reach pages from agents, imports and synced pages: one that climbs folders still
// names its copy inside the attachments folder.
TEST_F(FileAndVoiceEditorsTest, APickedFileIsCopiedUnderTheBlockIdInsideTheAttachmentsFolder) {
  struct Case {
    QString blockId;
    QString prefix;
  };
  // The prefix is built from the first eight characters of the id, with dots and slashes turned
  // into underscores, then an underscore and the file's base name. "../../etc/x" contributes
  // "../../et", which becomes "______et".
  for (const Case& c : {Case{QStringLiteral("k7f2w9x3-5c1e-4b7a-9d0f-2a6e8c4b1d3f"),
                             QStringLiteral("k7f2w9x3_report-")},
                        Case{QStringLiteral("../../etc/x"), QStringLiteral("______et_report-")}}) {
    // Without this, reports[0] would still describe the copy made for the first case.
    reports.clear();
    // The picker's answer has to be in place before the click that asks for it.
    picker->openAnswer = {writeFile(QStringLiteral("picked/report.pdf"))};
    auto* editor = editorOf<FileEditor>(mediaBlockOf(PageBlockKind::file, c.blockId));
    editor->chooseButton()->click();
    ASSERT_TRUE(waitForReports(1));
    ASSERT_EQ(reports[0].links.size(), 1);
    const QFileInfo kept(reports[0].links[0]);
    EXPECT_TRUE(kept.fileName().startsWith(c.prefix)) << qPrintable(kept.fileName());
    EXPECT_TRUE(kept.fileName().endsWith(QStringLiteral(".pdf")));
    // The stored path has its symbolic links resolved, so it is compared with the canonical
    // folder. The plain folder path would not match where the temporary folder is itself reached
    // through a link.
    EXPECT_EQ(kept.absolutePath(), attachments().canonicalPath());
    EXPECT_TRUE(kept.isFile());
    EXPECT_EQ(editor->card()->path(), reports[0].links[0]);
    EXPECT_TRUE(editor->card()->isPresent());
  }
}

TEST_F(FileAndVoiceEditorsTest, KeepingTheSameNameInOneMillisecondCountsAndAMissingSourceStays) {
  const QString report = writeFile(QStringLiteral("report.pdf"));
  const QString id = QStringLiteral("k7f2w9x3-5c1e-4b7a-9d0f-2a6e8c4b1d3f");
  // The time is fixed so that two copies of one file for one block want the same name. The second
  // then gets a counter before the extension: "-1765000000000.pdf" becomes "-1765000000000-1.pdf".
  constexpr qint64 at = 1'765'000'000'000;
  const QString first = AttachmentStore::keepBlocking(supportFolder(), report, id, at);
  const QString second = AttachmentStore::keepBlocking(supportFolder(), report, id, at);
  EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("k7f2w9x3_report-1765000000000.pdf"));
  EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("k7f2w9x3_report-1765000000000-1.pdf"));
  const QString climbing =
      AttachmentStore::keepBlocking(supportFolder(), report, QStringLiteral("../../etc/x"), at);
  EXPECT_EQ(QFileInfo(climbing).fileName(), QStringLiteral("______et_report-1765000000000.pdf"));
  EXPECT_EQ(QFileInfo(climbing).absolutePath(), attachments().canonicalPath());
  const QString gone = QDir(root()).filePath(QStringLiteral("gone.pdf"));
  // A source that does not exist is handed back unchanged, so the caller still has the path that
  // was picked and not an empty one.
  EXPECT_EQ(AttachmentStore::keepBlocking(supportFolder(), gone, id, at), gone);
  // The three files are the two copies for the first id and the one for the climbing id; the
  // missing source adds none.
  EXPECT_EQ(attachments().entryList(QDir::Files).size(), 3);
}

TEST_F(FileAndVoiceEditorsTest, DeletingTheRecordingEmptiesLinksAndRecordingAgainStoresTheNewPath) {
  const QString voiceFolder = QDir(supportFolder()).filePath(QStringLiteral("voice"));
  QDir().mkpath(voiceFolder);
  const QString clip = QDir(voiceFolder).filePath(QStringLiteral("v1_1.m4a"));
  QFile file(clip);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("fake audio");
  // Closed by hand because the QFile lives until the end of the test, and its bytes could
  // otherwise still sit in the buffer.
  file.close();
  PageBlock block = mediaBlockOf(PageBlockKind::voiceClip, QStringLiteral("v1"), {clip});
  block.title = QStringLiteral("Standup");
  auto* editor = editorOf<VoiceClipEditor>(block);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->_path(), std::optional<QString>(clip));
  EXPECT_TRUE(editor->voiceNote()->noteExists());
  EXPECT_EQ(editor->captionField()->input().hint, QStringLiteral("Caption (optional)"));

  QTest::mouseClick(editor->voiceNote()->deleteButton(), Qt::LeftButton);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].links.isEmpty());
  EXPECT_EQ(reports[0].title, QStringLiteral("Standup"));
  EXPECT_TRUE(QFileInfo(clip).isFile());

  // The first call starts a recording and the second stops it; together they add a single report.
  editor->voiceNote()->toggleRecord();
  ASSERT_TRUE(editor->voiceNote()->isRecording());
  editor->voiceNote()->toggleRecord();
  ASSERT_EQ(reports.size(), 2u);
  ASSERT_EQ(reports[1].links.size(), 1);
  const QFileInfo recorded(reports[1].links[0]);
  EXPECT_TRUE(recorded.fileName().startsWith(QStringLiteral("v1_"))) << qPrintable(recorded.fileName());
  // The new recording shares the "v1_" prefix with the old clip but must have its own path, so the
  // clip still on disk is not recorded over.
  EXPECT_NE(reports[1].links[0], clip);
  EXPECT_EQ(editor->_path(), std::optional<QString>(reports[1].links[0]));
}

TEST_F(FileAndVoiceEditorsTest, ABlockIdThatClimbsFoldersRecordsInsideTheVoiceFolder) {
  auto* editor = editorOf<VoiceClipEditor>(
      mediaBlockOf(PageBlockKind::voiceClip, QStringLiteral("../../etc/x")));
  EXPECT_EQ(editor->_path(), std::nullopt);
  editor->voiceNote()->toggleRecord();
  editor->voiceNote()->toggleRecord();
  ASSERT_EQ(reports.size(), 1u);
  // value(0) gives an empty string when the list is empty, where operator[] would be out of range.
  const QFileInfo recorded(reports[0].links.value(0));
  // Unlike an attachment's prefix, this name keeps all eleven characters of the id: "../../etc/x"
  // becomes "______etc_x", followed by an underscore.
  EXPECT_TRUE(recorded.fileName().startsWith(QStringLiteral("______etc_x_")))
      << qPrintable(recorded.fileName());
  const QString voiceFolder = QDir(supportFolder()).filePath(QStringLiteral("voice"));
  // canonicalFilePath() is empty for a folder that does not exist, so this also needs the
  // recording to have created the voice folder.
  EXPECT_EQ(recorded.absolutePath(), QFileInfo(voiceFolder).canonicalFilePath());
}

TEST_F(FileAndVoiceEditorsTest, ClosingThePageDuringARecordingStoresItOnTheBlock) {
  TaskRepository& repo = *container().read(taskRepositoryProvider);
  const QDateTime start(QDate(2025, 6, 10), QTime(11, 0));
  const QString id = repo.tasks().createBlock(start, start.addSecs(3600), {}).value().id;
  PageBlock block = mediaBlockOf(PageBlockKind::voiceClip, QStringLiteral("v2"));
  block.title = QStringLiteral("Idea");
  // The block must already be stored on a task, because the recording is written there once the
  // editor is gone. The same page argument, 1, is used to read it back.
  ASSERT_TRUE(repo.pages().setPageBlocks(id, 1, {block}));
  auto* editor = editorOf<VoiceClipEditor>(block);
  editor->voiceNote()->toggleRecord();
  ASSERT_TRUE(editor->voiceNote()->isRecording());
  // Destroying the editor in the middle of a recording has to end it and store the path on the
  // task's page, without going through the host.
  delete editor;
  EXPECT_TRUE(reports.empty()) << "the gone editor's host is never called";
  const QList<PageBlock> stored =
      TaskBlockX::pageBlocksFor(*repo.tasks().getBlock(id).value(), 1).value();
  ASSERT_EQ(stored.size(), 1);
  ASSERT_EQ(stored[0].links.size(), 1);
  EXPECT_TRUE(QFileInfo(stored[0].links[0]).fileName().startsWith(QStringLiteral("v2_")));
  EXPECT_EQ(stored[0].title, QStringLiteral("Idea"));
}

// A page may name a pipe or a device (an agent can write any path into a block): such a path
// shows as missing and is neither revealed nor handed to the player.
TEST_F(FileAndVoiceEditorsTest, APipeOrADeviceInAFileOrRecordingBlockShowsAsMissing) {
  const QString pipe = QDir(root()).filePath(QStringLiteral("clip.m4a"));
  // Opening a pipe for reading normally blocks until something writes to it, and /dev/zero never
  // ends, so merely trying to read either could hang the app.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
    auto* file = editorOf<FileEditor>(mediaBlockOf(PageBlockKind::file, QStringLiteral("f"), {path}));
    EXPECT_FALSE(file->card()->isPresent()) << qPrintable(path);
    EXPECT_FALSE(file->card()->tap());
    auto* voice =
        editorOf<VoiceClipEditor>(mediaBlockOf(PageBlockKind::voiceClip, QStringLiteral("v"), {path}));
    EXPECT_FALSE(voice->voiceNote()->noteExists()) << qPrintable(path);
    // Asking for playback must have no effect here; the empty player log after the loop confirms
    // it for both paths.
    voice->voiceNote()->togglePlay();
  }
  EXPECT_TRUE(revealed.isEmpty());
  EXPECT_TRUE(players->logs.empty()) << "no player is asked to open it";
}

}  // namespace
}  // namespace nolvex
