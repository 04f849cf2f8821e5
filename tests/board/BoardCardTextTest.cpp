#include <gtest/gtest.h>

#include "theme/PackColorSets.h"
#include "theme/TarpinColors.h"
#include "widgets/board/BoardCardLook.h"
#include "widgets/board/BoardCardText.h"

namespace nolvex {
namespace {

void expectCloseColour(QColor actual, QRgb expected, int tolerance) {
  EXPECT_LE(std::abs(actual.red() - qRed(expected)), tolerance) << actual.name().toStdString();
  EXPECT_LE(std::abs(actual.green() - qGreen(expected)), tolerance) << actual.name().toStdString();
  EXPECT_LE(std::abs(actual.blue() - qBlue(expected)), tolerance) << actual.name().toStdString();
  EXPECT_EQ(actual.alpha(), qAlpha(expected));
}

TEST(BoardCardLook, InkAndEdgeFollowTheCardsLuminance) {
  const TarpinColors& dark = TarpinColors::darkDefault();
  EXPECT_EQ(boardInkOn(0xFF7C4A4A, dark).rgba(), 0xFFFAF7F2u);
  expectCloseColour(boardEdgeFor(0xFF7C4A4A), 0xFFA16262, 1);
  EXPECT_EQ(boardInkOn(0xFFFFF3C4, dark).rgba(), 0xFF1A1715u);
  EXPECT_NEAR(boardMutedInkOn(0xFFFFF3C4, dark).alphaF(), 0.58, 0.01);
  EXPECT_NEAR(boardMutedInkOn(0xFF5C532D, dark).alphaF(), 0.68, 0.01);
  EXPECT_EQ(boardInkOn(std::nullopt, dark).rgba(), dark.text);
  EXPECT_EQ(boardMutedInkOn(std::nullopt, dark).rgba(), dark.textMuted);
  const QColor lighter = boardEdgeFor(0xFFFFF3C4).toHsl();
  EXPECT_NEAR(lighter.lightnessF(), QColor(0xFFFFF3C4).toHsl().lightnessF() - 0.14, 0.01);
}

TEST(BoardCardLook, CommentsWithoutAColourFollowTheThemesBrightness) {
  const TarpinColors dark = TarpinColors::darkDefault();
  const TarpinColors light =
      derivedColorSet(Brightness::light, 0xFF808080, dark.accent, dark.accent2);
  BoardItem comment;
  comment.kind = QStringLiteral("comment");
  EXPECT_EQ(boardCardColour(comment, light), 0xFFFFF3C4u);
  EXPECT_EQ(boardCardColour(comment, dark), 0xFF5C532Du);
  EXPECT_EQ(boardInkOn(*boardCardColour(comment, dark), dark).rgba(), 0xFFFAF7F2u);
  comment.colorValue = 0xFF3F5B7A;
  EXPECT_EQ(boardCardColour(comment, light), 0xFF3F5B7Au);
  BoardItem note;
  note.kind = QStringLiteral("note");
  EXPECT_FALSE(boardCardColour(note, light));
}

TEST(BoardCardText, LinkTitleAndSubtitle) {
  struct Case {
    const char* content;
    const char* label;
    const char* title;
    const char* subtitle;
  };
  for (const Case& c : {
           Case{"https://example.org/a/b", "Reading", "Reading", "example.org"},
           Case{"https://example.org/a/b", "  ", "example.org", "/a/b"},
           Case{"https://example.org/", "", "example.org", ""},
           Case{"https://example.org", "", "example.org", ""},
           Case{"not a link", "", "not a link", ""},
       }) {
    const BoardLinkLines lines =
        boardLinkLines(QString::fromUtf8(c.content), QString::fromUtf8(c.label));
    EXPECT_EQ(lines.title, QString::fromUtf8(c.title)) << c.content << " / " << c.label;
    EXPECT_EQ(lines.subtitle, QString::fromUtf8(c.subtitle)) << c.content << " / " << c.label;
  }
}

TEST(BoardCardText, FileNameDetailAndIcon) {
  struct Case {
    const char* path;
    const char* name;
    const char* detail;
    const char* icon;
  };
  for (const Case& c : {
           Case{"/music/rain.ogg", "rain.ogg", "OGG · select to play", "play_circle"},
           Case{"C:\\docs\\plan.pdf", "plan.pdf", "PDF", "picture_as_pdf"},
           Case{"/tmp/notes.docx", "notes.docx", "DOCX", "description"},
           Case{"/tmp/sheet.csv", "sheet.csv", "CSV", "table_chart"},
           Case{"/tmp/pack.7z", "pack.7z", "7Z", "folder_zip"},
           Case{"/tmp/clip.mov", "clip.mov", "MOV", "movie"},
           Case{"/tmp/README", "README", "", "insert_drive_file"},
           Case{"/tmp/", "File", "", "insert_drive_file"},
       }) {
    const BoardFileLines lines = boardFileLines(QString::fromUtf8(c.path));
    EXPECT_EQ(lines.name, QString::fromUtf8(c.name)) << c.path;
    EXPECT_EQ(lines.detail, QString::fromUtf8(c.detail)) << c.path;
    EXPECT_EQ(lines.icon, QString::fromUtf8(c.icon)) << c.path;
  }
}

TEST(BoardCardText, TaskTitleAndTimeLine) {
  TaskBlock task;
  task.title = QStringLiteral("  ");
  task.state = QStringLiteral("completed");
  task.start = QDateTime(QDate(2025, 6, 10), QTime(9, 0));
  task.end = QDateTime(QDate(2025, 6, 10), QTime(10, 30));
  BoardTaskLines lines = boardTaskLines(task);
  EXPECT_EQ(lines.title, "(untitled)");
  EXPECT_TRUE(lines.struck);
  EXPECT_TRUE(lines.detail.startsWith(QStringLiteral("Jun 10 · "))) << lines.detail.toStdString();
  task.title = QStringLiteral(" Draft ");
  task.state = QStringLiteral("upcoming");
  task.unscheduled = true;
  lines = boardTaskLines(task);
  EXPECT_EQ(lines.title, " Draft ");
  EXPECT_FALSE(lines.struck);
  EXPECT_EQ(lines.detail, "no time yet");
}

}  // namespace
}  // namespace nolvex
