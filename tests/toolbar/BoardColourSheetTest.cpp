/*
 * Exercises the colour sheet in two ways: built directly on the stack, where a test reads its
 * swatches, and opened as a dialog over the fixture's window, where a test drives it and reads the
 * answer. In the second way the callback appends to answers_, and pending events must be drained
 * before the dialog layer counts as gone. Swatch positions are worked out from the live theme's
 * palette size, so the tests hold for a theme with another number of colours.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QApplication>
#include <QKeyEvent>

#include "core/cells/Container.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardColourSheet.h"
#include "widgets/common/dialog/DialogLayer.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class BoardColourSheetTest : public testing::AppFixture {
 protected:
  BoardColourSheetTest() {
    window_.resize(900, 700);
    window_.show();
  }
  const TarpinColors& colors() { return container().read(themeColorsProvider).state(); }
  std::vector<int> selectedOf(const BoardColourSheet& sheet) {
    std::vector<int> marked;
    for (std::size_t i = 0; i < sheet.swatches().size(); ++i) {
      if (sheet.swatches()[i]->isSelected()) marked.push_back(static_cast<int>(i));
    }
    return marked;
  }
  // The sheet is found by searching the window's children, so an earlier one must be destroyed
  // before the next call or the search could return the old one.
  BoardColourSheet* openSheet(std::optional<QRgb> current) {
    showBoardColourSheet(container(), &window_, current, QStringLiteral("Canvas background"),
                         [this](std::optional<QRgb> a) {
                           answers_.push_back(a);
                         });
    return window_.findChild<BoardColourSheet*>();
  }

  QWidget window_;
  // One entry per callback: an empty list means no answer came, while an entry holding nullopt is
  // the answer of a closed sheet.
  std::vector<std::optional<QRgb>> answers_;
};

TEST_F(BoardColourSheetTest, ListsTheThemeColoursTheStudioTonesAndTheNoneSwatch) {
  BoardColourSheet sheet(container(), std::nullopt, QStringLiteral("Card colour"));
  const auto& swatches = sheet.swatches();
  const std::size_t theme = colors().taskColors.size();
  ASSERT_EQ(swatches.size(), theme + kStudioTones.size() + 1);
  for (std::size_t i = 0; i < theme; ++i) EXPECT_EQ(swatches[i]->colour(), colors().taskColors[i]);
  for (std::size_t i = 0; i < kStudioTones.size(); ++i) {
    EXPECT_EQ(swatches[theme + i]->colour(), kStudioTones[i]);
  }
  EXPECT_EQ(swatches[theme]->colour(), 0xFF7C4A4Au);
  EXPECT_FALSE(swatches.back()->colour().has_value());
  EXPECT_EQ(swatches.front()->sizeHint(), QSize(30, 30));
}

TEST_F(BoardColourSheetTest, MarksSwatchesByTheirWholeArgbValue) {
  const QRgb themeFirst = colors().taskColors[0];
  const int theme = static_cast<int>(colors().taskColors.size());
  // Theme colours come first, then eight studio tones at theme to theme + 7, so the none swatch
  // sits at theme + 8.
  const int none = theme + 8;
  struct Case {
    const char* name;
    std::optional<QRgb> current;
    std::vector<int> marked;
  };
  const std::vector<Case> cases{
      {"no colour marks only the none swatch", std::nullopt, {none}},
      {"a studio tone", 0xFF3F5B7A, {theme + 5}},
      {"the same red, green and blue at another alpha", 0x803F5B7A, {}},
      {"a colour on neither palette", 0xFF123456, {}},
      {"a theme colour", themeFirst, {0}},
  };
  for (const Case& c : cases) {
    BoardColourSheet sheet(container(), c.current, QStringLiteral("Card colour"));
    EXPECT_EQ(selectedOf(sheet), c.marked) << c.name;
  }
}

TEST_F(BoardColourSheetTest, AnswersThePickTheNoneMarkerOrNothing) {
  struct Case {
    const char* name;
    std::function<void(BoardColourSheet*)> act;
    std::optional<QRgb> answer;
  };
  const int theme = static_cast<int>(colors().taskColors.size());
  // Two kinds of "no colour" are kept apart here: the none swatch answers kNoColour, a real
  // choice, while Cancel and Escape answer nullopt, meaning nothing was chosen.
  const std::vector<Case> cases{
      {"a studio tone", [&](BoardColourSheet* s) { s->swatches()[theme + 1]->click(); },
       kStudioTones[1]},
      {"the none swatch", [](BoardColourSheet* s) { s->swatches().back()->click(); }, kNoColour},
      {"Cancel", [](BoardColourSheet* s) { s->cancelButton()->click(); }, std::nullopt},
      {"Escape", [](BoardColourSheet* s) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         // Sent straight to the layer, so the case does not depend on which widget has keyboard
         // focus.
         QApplication::sendEvent(DialogLayer::of(s), &escape);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    answers_.clear();
    BoardColourSheet* sheet = openSheet(0xFF3F5B7A);
    ASSERT_NE(sheet, nullptr) << c.name;
    // Taken before the action, because the sheet may no longer exist afterwards; the QPointer
    // turns null once the layer is deleted.
    QPointer<DialogLayer> layer = DialogLayer::of(sheet);
    c.act(sheet);
    drainEvents();
    EXPECT_TRUE(layer.isNull()) << c.name;
    ASSERT_EQ(answers_.size(), 1u) << c.name;
    EXPECT_EQ(answers_[0], c.answer) << c.name;
  }
}

}  // namespace
}  // namespace nolvex
