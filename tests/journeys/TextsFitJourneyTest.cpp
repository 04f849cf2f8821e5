/*
 * Shows every text of several labels in a wide font and checks that what is painted equals the
 * text given. Each entry of kLabels pairs a function listing the texts with one that builds the
 * widget for a single text. The fixture swaps the application font before the widgets are made and
 * puts the old one back afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <functional>
#include <memory>

#include "models/page/PageBlockKind.h"
#include "support/AppFixture.h"
#include "support/PaintedText.h"
#include "widgets/common/SnackBar.h"
#include "widgets/inspector/pageblocks/KindTile.h"
#include "widgets/toolbar/RepeatControls.h"

namespace nolvex::testing {
namespace {

// A fixed-width label and the texts it shows, the longest among them.
struct FittedLabel {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::function<QStringList()> texts;
  // The widget showing the text, at the size it gives itself, inside a host of the window's
  // width.
  std::function<QWidget*(Container&, QWidget& host, const QString& text)> show;
};

QStringList repeatTexts() {
  QStringList texts;
  // Both ends are included, so a raised maximum is covered without a change here.
  for (int days = 0; days <= RepeatStepper::kMaxDays; ++days) texts << repeatLabel(days);
  return texts;
}

QStringList weeklyTargetTexts() {
  QStringList texts;
  for (int goal = 0; goal <= WeeklyTargetStepper::kMaxGoal; ++goal) {
    texts << weeklyTargetLabel(goal);
  }
  return texts;
}

QStringList kindTexts() {
  QStringList texts;
  for (PageBlockKind kind : PageBlockKindX::all()) texts << PageBlockKindX::label(kind);
  return texts;
}

QWidget* stepLabel(Container& container, QWidget& host, const QString& text) {
  auto* label = new StepLabel(container, &host);
  label->setContent(text, StepLabel::Look::muted, false);
  // The host has no layout to size its children, so the label is given its own size hint.
  label->resize(label->sizeHint());
  return label;
}

QWidget* kindTile(Container& container, QWidget& host, const QString& text) {
  for (PageBlockKind kind : PageBlockKindX::all()) {
    // Only the text reaches this function, so the kind is found back by its label; a text that
    // matches no kind gives null, which the test reports.
    if (PageBlockKindX::label(kind) == text) return new KindTile(container, kind, {}, &host);
  }
  return nullptr;
}

QWidget* snackBar(Container& container, QWidget& host, const QString& text) {
  auto* bar = new SnackBar(container, &host);
  bar->showMessage(text, 4000);
  return bar;
}

const FittedLabel kLabels[] = {
    {"RepeatStepper", repeatTexts, stepLabel},
    {"WeeklyGoalStepper", weeklyTargetTexts, stepLabel},
    {"AddGridTile", kindTexts, kindTile},
    {"SnackBar",
     [] {
       return QStringList{
           QStringLiteral("No microphone found — connect one to record a voice note."),
           QStringLiteral("Nolvex needs microphone access to record a voice note."),
           QString::fromUtf8("outlook_like.ics — 2 added, 1 updated, 0 removed. Nothing you "
                             "made yourself is touched.")};
     },
     snackBar},
};

class TextsFit : public AppFixture, public ::testing::WithParamInterface<FittedLabel> {
 protected:
  // A common desktop face, wider than the planner's own.
  TextsFit() : before_(QApplication::font()) {
    QFont wide(QStringLiteral("DejaVu Sans"));
    // pixelSize() is -1 for a font set in points, and 14 is used then; a font of 15 pixels becomes
    // 16.
    wide.setPixelSize(before_.pixelSize() > 0 ? before_.pixelSize() + 1 : 14);
    QApplication::setFont(wide);
  }
  // The application font is shared by the whole process, so leaving the wide one would change the
  // tests that run later.
  ~TextsFit() override { QApplication::setFont(before_); }

 private:
  QFont before_;
};

// Each text shows whole, never cut with an ellipsis; a long message takes a second line.
TEST_P(TextsFit, EveryTextShowsWholeAtTheWindowsTextSize) {
  QWidget host;
  host.resize(520, 400);
  for (const QString& text : GetParam().texts()) {
    QWidget* shown = GetParam().show(container(), host, text);
    ASSERT_TRUE(shown) << text.toStdString();
    // The painted pieces are joined with a space, so a text wrapped onto two lines still equals
    // the original, while one cut short does not.
    EXPECT_EQ(paintedTexts(*shown).join(QLatin1Char(' ')).toStdString(), text.toStdString());
    EXPECT_LE(shown->width(), host.width()) << text.toStdString();
    // The host owns the widget as its child; deleting it here keeps the host to one widget at a
    // time.
    delete shown;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFixedWidthLabel, TextsFit, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nolvex::testing
