#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "BoardFixture.h"
#include "data/DatabaseProvider.h"
#include "models/board/BoardItemX.h"
#include "state/board/BoardCells.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "support/ImageDifference.h"
#include "theme/ColorMath.h"
#include "theme/PackColorSets.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardCardLook.h"
#include "widgets/board/BoardItemView.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class BoardItemViewTest : public testing::BoardFixture {
 protected:
  const TarpinColors& colors() { return container().read(themeColorsProvider).state(); }

  QImage render(QWidget& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    view.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
  }
  // What the view should look like for the card drawn from these inputs.
  QImage expected(const BoardItem& item, BoardItemPaintInputs inputs) {
    const QSize card = BoardItemX::size(item).toSize();
    QImage image(card + 2 * QSize(BoardItemView::cardOffset().x(), BoardItemView::cardOffset().y()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(BoardItemView::cardOffset());
    paintBoardItem(painter, item, inputs);
    return image;
  }
  QRgb pixelInCard(const QImage& image, QPointF at) {
    return image.pixel((QPointF(BoardItemView::cardOffset()) + at).toPoint());
  }
  BoardItem storedCard(const BoardItem& item) { return stored(item.id).value_or(BoardItem{}); }
  // Moves the clock on, so a later write shows in the card's updatedAt.
  void tick() { clock().advanceSeconds(60); }
  bool writtenSinceTick(const BoardItem& item) {
    return storedCard(item).updatedAt == clock().now();
  }
};

TEST_F(BoardItemViewTest, CardsTakeTheirColourInkAndEdgeOnScreen) {
  BoardItem tinted = card({0, 0});
  ASSERT_TRUE(boards().setBoardItemColor(tinted.id, 0xFF7C4A4A));
  tinted = storedCard(tinted);
  const BoardItem note = card({400, 0});
  BoardItemView tintedView(container(), tinted, false, {});
  BoardItemView noteView(container(), note, false, {});
  const QImage tintedImage = render(tintedView);
  EXPECT_EQ(pixelInCard(tintedImage, {tinted.width - 20, tinted.height - 20}), 0xFF7C4A4Au);
  const QRgb edge = pixelInCard(tintedImage, {tinted.width / 2, 0});
  EXPECT_LE(std::abs(qRed(edge) - 0xA1), 3);
  EXPECT_LE(std::abs(qGreen(edge) - 0x62), 3);
  EXPECT_EQ(pixelInCard(render(noteView), {note.width - 20, note.height - 20}), colors().raised);
}

TEST_F(BoardItemViewTest, SectionsAreAFaintAccentFrame) {
  const BoardItem section = card({0, 0}, std::nullopt, BoardItemKind::section);
  BoardItemView view(container(), section, false, {});
  const QImage image = render(view);
  const QRgb inside = pixelInCard(image, {section.width - 30, section.height - 30});
  const QRgb want = compositeOver(withAlphaF(colors().accent, 0.08).rgba(), 0xFFFFFFFF);
  EXPECT_LE(std::abs(qRed(inside) - qRed(want)) + std::abs(qGreen(inside) - qGreen(want)) +
                std::abs(qBlue(inside) - qBlue(want)),
            4);
}

TEST_F(BoardItemViewTest, TaskCardsSayGoneOnlyWhenNoRowIsLeft) {
  const TaskBlock live = repo().tasks().createUnscheduled(QStringLiteral("Live")).valueOr({});
  const TaskBlock trashed = repo().tasks().createUnscheduled(QStringLiteral("Trashed")).valueOr({});
  const TaskBlock purged = repo().tasks().createUnscheduled(QStringLiteral("Purged")).valueOr({});
  ASSERT_TRUE(repo().trash().deleteBlocks({trashed.id}));
  ASSERT_TRUE(repo().trash().deleteBlocks({purged.id}));
  ASSERT_TRUE(container().read(databaseProvider)->hardDeleteBlock(purged.id));
  struct Case {
    const char* name;
    QString taskId;
    bool gone;
  };
  for (const Case& c : {Case{"live", live.id, false}, Case{"in the trash", trashed.id, false},
                        Case{"purged", purged.id, true}, Case{"unknown", "no-such-task", true}}) {
    const BoardItem item = card({0, 0}, std::nullopt, BoardItemKind::task);
    ASSERT_TRUE(boards().setBoardItemText(item.id, c.taskId, std::nullopt));
    const BoardItem row = storedCard(item);
    BoardItemView view(container(), row, false, {});
    drainEvents();
    BoardItemPaintInputs inputs{colors()};
    if (!c.gone) inputs.task = repo().tasks().getBlock(c.taskId).value();
    ASSERT_EQ(inputs.task.has_value(), !c.gone) << c.name;
    EXPECT_EQ(largestChannelDifference(render(view), expected(row, inputs)), 0) << c.name;
    if (!c.gone) {
      BoardItemPaintInputs goneInputs{colors()};
      EXPECT_GT(largestChannelDifference(render(view), expected(row, goneInputs)), 0) << c.name;
    }
  }
}

TEST_F(BoardItemViewTest, ImageCardsShowTheMissingFaceOnceTheFileIsGone) {
  const QString path = root() + QStringLiteral("/photo.png");
  QImage photo(1600, 800, QImage::Format_RGB32);
  photo.fill(QColor(20, 140, 90));
  ASSERT_TRUE(photo.save(path));
  const BoardPicture loaded = loadBoardPicture(path);
  EXPECT_TRUE(loaded.exists);
  EXPECT_EQ(loaded.image.width(), 720);

  auto added = boards().addBoardItem({0, 0}, std::nullopt, BoardItemKind::image, path);
  ASSERT_TRUE(added);
  BoardItemView view(container(), *added, false, {});
  EXPECT_EQ(pixelInCard(render(view), {added->width / 2, added->height / 2}), qRgb(20, 140, 90));

  ASSERT_TRUE(QFile::remove(path));
  const BoardPicture missing = loadBoardPicture(path);
  EXPECT_FALSE(missing.exists);
  BoardItemPaintInputs inputs{colors()};
  inputs.picture = &missing;
  EXPECT_EQ(largestChannelDifference(render(view), expected(*added, inputs)), 0);

  QFile broken(path);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  EXPECT_TRUE(loadBoardPicture(path).image.isNull());
  EXPECT_TRUE(loadBoardPicture(path).exists);
}

TEST_F(BoardItemViewTest, APlayingSoundFileShowsTheWaveInsteadOfThePlayIcon) {
  auto added = boards().addBoardItem({0, 0}, std::nullopt, BoardItemKind::file,
                                     QStringLiteral("/music/rain.ogg"));
  ASSERT_TRUE(added);
  BoardItemPaintInputs idle{colors()};
  BoardItemPaintInputs playing{colors()};
  playing.audioPlaying = true;
  EXPECT_GT(largestChannelDifference(expected(*added, idle), expected(*added, playing)), 0);
  BoardItemView view(container(), *added, false, {});
  EXPECT_EQ(largestChannelDifference(render(view), expected(*added, idle)), 0);
}

// A line feed in a note starts a new line on the card.
TEST_F(BoardItemViewTest, NoteTextBreaksAtItsLineFeeds) {
  const BoardItem note = card({0, 0});
  const auto inkOnLine = [&](const QString& text, int line) {
    EXPECT_TRUE(boards().setBoardItemText(note.id, text, std::nullopt));
    BoardItemView view(container(), storedCard(note), false, {});
    const QImage image = render(view);
    const double lineHeight = BoardCardMetrics::kNotePx * BoardCardMetrics::kNoteLineHeight;
    const QPoint origin = BoardItemView::cardOffset();
    const int top = origin.y() + static_cast<int>(BoardCardMetrics::kPadding + line * lineHeight);
    int inked = 0;
    for (int y = top + 2; y < top + static_cast<int>(lineHeight) - 2; ++y) {
      for (int x = origin.x() + 12; x < origin.x() + 80; ++x) {
        inked += image.pixel(x, y) != colors().raised ? 1 : 0;
      }
    }
    return inked;
  };
  EXPECT_GT(inkOnLine(QStringLiteral("Top\nBottom"), 1), 0);
  EXPECT_EQ(inkOnLine(QStringLiteral("Top Bottom"), 1), 0);
}

class BoardItemEditingTest : public BoardItemViewTest {
 protected:
  BoardItemEditingTest() {
    window_.resize(600, 400);
    window_.show();
    QApplication::setActiveWindow(&window_);
  }
  std::unique_ptr<BoardItemView> viewOf(const BoardItem& item, bool editing = false) {
    auto view = std::make_unique<BoardItemView>(
        container(), item, editing, [this] { ++done_; }, &window_);
    view->show();
    return view;
  }
  QWidget window_;
  int done_ = 0;
};

TEST_F(BoardItemEditingTest, AClearedSectionLabelIsStoredAsSection) {
  const BoardItem section = card({0, 0}, std::nullopt, BoardItemKind::section);
  ASSERT_TRUE(boards().setBoardItemText(section.id, std::nullopt, QStringLiteral("Moods")));
  auto view = viewOf(storedCard(section));
  view->setEditing(true);
  auto* field = qobject_cast<QLineEdit*>(view->field());
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->hasFocus());
  EXPECT_FALSE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(field->text(), "Moods");
  field->setText(QStringLiteral("   "));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  EXPECT_EQ(storedCard(section).label, "Section");
  EXPECT_EQ(done_, 1);
  view->setEditing(false);
  EXPECT_EQ(done_, 1);
}

TEST_F(BoardItemEditingTest, LeavingANoteWritesItsTextOnceEvenWhenUnchanged) {
  const BoardItem note = card({0, 0});
  ASSERT_TRUE(boards().setBoardItemText(note.id, QStringLiteral("Keep"), std::nullopt));
  tick();
  auto view = viewOf(storedCard(note));
  view->setEditing(true);
  ASSERT_TRUE(view->field()->hasFocus());
  view->setEditing(false);
  drainEvents();
  EXPECT_TRUE(writtenSinceTick(note));
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(storedCard(note).content, "Keep");
  EXPECT_FALSE(view->field()->isVisible());
}

TEST_F(BoardItemEditingTest, AnUneditedNoteFollowsTheStoredTextAndTheNextEditStartsFromIt) {
  const BoardItem note = card({0, 0});
  auto view = viewOf(storedCard(note));
  ASSERT_TRUE(boards().setBoardItemText(note.id, QStringLiteral("From the agent"), std::nullopt));
  view->setItem(storedCard(note));
  auto* field = qobject_cast<QPlainTextEdit*>(view->field());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->toPlainText(), "From the agent");
  view->setEditing(true);
  field->insertPlainText(QStringLiteral(", and me"));
  // A write elsewhere while the user types does not replace the text under the caret.
  view->setItem(storedCard(note));
  view->setEditing(false);
  EXPECT_EQ(storedCard(note).content, "From the agent, and me");
}

// The board or the window closing under a note being written keeps the words, and the view on
// its way out calls nobody back.
TEST_F(BoardItemEditingTest, ANoteClosedWhileWrittenInKeepsItsText) {
  const BoardItem note = card({0, 0});
  auto view = viewOf(storedCard(note), true);
  auto* field = qobject_cast<QPlainTextEdit*>(view->field());
  ASSERT_NE(field, nullptr);
  field->insertPlainText(QStringLiteral("Idea A"));
  view.reset();
  EXPECT_EQ(storedCard(note).content, "Idea A");
  EXPECT_EQ(done_, 0);
}

TEST_F(BoardItemEditingTest, ANoteBeingEditedKeepsTheCardsLineHeight) {
  const BoardItem note = card({0, 0});
  ASSERT_TRUE(boards().setBoardItemText(note.id, QStringLiteral("one\ntwo"), std::nullopt));
  auto view = viewOf(storedCard(note), true);
  auto* field = qobject_cast<QPlainTextEdit*>(view->field());
  ASSERT_NE(field, nullptr);
  const QTextDocument& document = *field->document();
  const double natural = QFontMetricsF(document.defaultFont()).height();
  const QRectF first = document.documentLayout()->blockBoundingRect(document.firstBlock());
  EXPECT_NEAR(first.height(), natural * BoardCardMetrics::kNoteLineHeight, 0.5);
}

TEST_F(BoardItemEditingTest, AViewThatIsNotEditingNeverWrites) {
  const BoardItem note = card({0, 0});
  const BoardItem section = card({400, 0}, std::nullopt, BoardItemKind::section);
  tick();
  auto noteView = viewOf(storedCard(note));
  auto sectionView = viewOf(storedCard(section));
  EXPECT_TRUE(noteView->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(noteView->field()->isVisible());
  noteView->setItem(storedCard(note));
  sectionView->setEditing(false);
  window_.setFocus();
  noteView.reset();
  sectionView.reset();
  drainEvents();
  EXPECT_FALSE(writtenSinceTick(note));
  EXPECT_FALSE(writtenSinceTick(section));
  EXPECT_EQ(done_, 0);
}

}  // namespace
}  // namespace nolvex
