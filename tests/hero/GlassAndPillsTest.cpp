/*
 * Checks the glass surface of the hero tiles, the stat and timer pills that sit on it, and the
 * star ladder. Most checks render a widget into a transparent image and read single pixels, or ask
 * the widget for its geometry. Two small panels play the part of the picture source behind the
 * glass. A surface already on glass gives up its own frame and padding, a rule that nested glass
 * and pills share. The timer pill is tested both as a plain function of state and time and through
 * its buttons.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLayout>
#include <QPainter>

#include "models/schedule/ShowUpProgress.h"
#include "state/focus/TimerState.h"
#include "support/AppFixture.h"
#include "theme/TarpinColors.h"
#include "widgets/hero/HeroGlass.h"
#include "widgets/hero/HeroGlassSource.h"
#include "widgets/hero/InheritedHeroGlass.h"
#include "widgets/hero/ShowUpStarsView.h"
#include "widgets/hero/StatPills.h"
#include "widgets/hero/TimerPill.h"

namespace nolvex {
namespace {

// A panel that offers a plain red picture behind its surfaces.
class RedBackdrop final : public QWidget, public HeroGlassSource {
 public:
  RedBackdrop() : behind_(400, 300, QImage::Format_ARGB32_Premultiplied) {
    behind_.fill(Qt::red);
  }
  // Ignores its argument and hands out a pointer to the panel's own image, which the panel must
  // keep alive while a surface paints.
  const QImage* blurredBehind(double) const override { return &behind_; }
  QPointF offsetOf(const QWidget* surface) const override {
    // mapTo() needs this panel to be an ancestor of the surface, so the glass is created as its
    // child.
    return surface->mapTo(this, QPoint(0, 0));
  }

 private:
  QImage behind_;
};

QImage renderOf(QWidget& widget) {
  widget.ensurePolished();
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Without DrawWindowBackground the image keeps just what the widget and its children paint, so
  // the alpha values read later are those of the glass.
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

class GlassAndPillsTest : public testing::AppFixture {};

TEST_F(GlassAndPillsTest, GlassInsideGlassPaintsOneCardAndMarksItsContent) {
  auto* probe = new QWidget;
  auto* inner = new HeroGlass(container(), probe);
  HeroGlass outer(container(), inner);
  outer.resize(200, 100);
  EXPECT_TRUE(outer.drawsFrame());
  EXPECT_FALSE(inner->drawsFrame());
  EXPECT_TRUE(InheritedHeroGlass::of(probe));
  // The inner glass adds no padding, otherwise the content would be inset twice by the 12 and 10
  // px of the outer one.
  EXPECT_EQ(inner->layout()->contentsMargins(), QMargins());
  EXPECT_EQ(outer.layout()->contentsMargins(), QMargins(12, 10, 12, 10));

  QWidget bare;
  auto* onCanvas = new QWidget(&bare);
  EXPECT_FALSE(InheritedHeroGlass::of(onCanvas));
}

TEST_F(GlassAndPillsTest, GlassSamplesThePictureBehindOnlyWhenOffered) {
  RedBackdrop panel;
  panel.resize(400, 300);
  auto* glass = new HeroGlass(container(), new QWidget, &panel);
  glass->setGeometry(20, 20, 160, 94);
  panel.show();
  const QImage withSource = renderOf(*glass);
  // The middle of the 160 x 94 glass, away from the edges and rounded corners.
  const QColor centre = withSource.pixelColor(80, 47);
  EXPECT_GT(centre.red(), 200);
  // Pure red has no green, so the limit leaves room for a light fill over the picture.
  EXPECT_LT(centre.green(), 120);

  HeroGlass alone(container(), new QWidget);
  alone.resize(160, 94);
  const QColor fillOnly = renderOf(alone).pixelColor(80, 47);
  // With no picture behind it the glass is a faint neutral fill: red and green nearly equal, and
  // alpha above 0 but under 60 of 255.
  EXPECT_NEAR(fillOnly.red(), fillOnly.green(), 8);
  EXPECT_GT(fillOnly.alpha(), 0);
  EXPECT_LT(fillOnly.alpha(), 60);
  // The corner outside the 12-px rounding stays clear.
  EXPECT_EQ(renderOf(alone).pixelColor(0, 0).alpha(), 0);
}

// A panel whose picture, made at a quarter of its size as the dashboard's is, turns from black
// to white halfway across.
class QuarterEdgeBackdrop final : public QWidget, public HeroGlassSource {
 public:
  QuarterEdgeBackdrop() : behind_(100, 75, QImage::Format_ARGB32_Premultiplied) {
    behind_.fill(Qt::black);
    QPainter(&behind_).fillRect(50, 0, 50, 75, Qt::white);
    // The ratio is set after the painting, so the rectangle above counts in image pixels. At 0.25
    // the 100 x 75 image covers 400 x 300, and its edge at pixel 50 lies at panel x 200.
    behind_.setDevicePixelRatio(0.25);
  }
  const QImage* blurredBehind(double) const override { return &behind_; }
  QPointF offsetOf(const QWidget* surface) const override {
    return surface->mapTo(this, QPoint(0, 0));
  }

 private:
  QImage behind_;
};

// Drawn without smoothing, the quarter picture came out in 4-pixel blocks across every tile.
TEST_F(GlassAndPillsTest, GlassEnlargesTheQuarterPictureSmoothlyNotInBlocks) {
  QuarterEdgeBackdrop panel;
  panel.resize(400, 300);
  auto* glass = new HeroGlass(container(), new QWidget, &panel);
  glass->setGeometry(100, 100, 200, 100);
  panel.show();
  const QImage shot = renderOf(*glass);
  // Across the edge at panel x 200 (glass x 100): a ramp, not one step between flat blocks.
  QList<int> reds;
  for (int x = 92; x < 108; ++x) {
    const int red = shot.pixelColor(x, 50).red();
    if (!reds.contains(red)) reds.append(red);
  }
  // Unsmoothed, the 16 columns would show two shades. A linear blend between the centres of the
  // two edge pixels runs from panel x 198 to 202, which gives four shades in between and, with
  // both ends, six.
  EXPECT_GE(reds.size(), 6) << "distinct shades within 16 px of the edge";
}

TEST_F(GlassAndPillsTest, PillDrawsItsOwnFrameOnlyWhenAlone) {
  StatPill alone(container(), {QStringLiteral("bolt"), QStringLiteral("DAILY"), QStringLiteral("3")});
  EXPECT_TRUE(alone.drawsFrame());
  EXPECT_EQ(alone.box().size(), QSize(128, 66));
  // Alone, the pill is wider than its 128-px box because its own frame lies around it; on a tile
  // it shrinks to the bare body.
  EXPECT_GT(alone.width(), 128);

  auto* onTile = new StatPill(container(), {QStringLiteral("bolt"), QStringLiteral("DAILY"),
                                            QStringLiteral("3")});
  HeroGlass tile(container(), onTile);
  EXPECT_FALSE(onTile->drawsFrame());
  EXPECT_EQ(onTile->size(), QSize(128, 66));
  EXPECT_EQ(onTile->body().geometry(), QRect(0, 0, 128, 66));
}

TEST_F(GlassAndPillsTest, ProgressReplacesTheCaptionAndIsClamped) {
  StatPillFace face{QStringLiteral("military_tech"), QStringLiteral("LEVEL"), QStringLiteral("Lv 3")};
  face.caption = QStringLiteral("unused");
  // Progress wins over the caption even when both are set, and values outside 0 to 1 are pulled to
  // the nearest end.
  face.progress = 1.4;
  StatPill pill(container(), face);
  EXPECT_TRUE(pill.body().showsBar());
  EXPECT_FALSE(pill.body().showsCaption());
  EXPECT_EQ(pill.body().barFraction(), 1.0);
  face.progress = -0.2;
  pill.setFace(face);
  EXPECT_EQ(pill.body().barFraction(), 0.0);
  // An empty progress, unlike one of zero, brings the caption back.
  face.progress.reset();
  pill.setFace(face);
  EXPECT_TRUE(pill.body().showsCaption());
  EXPECT_FALSE(pill.body().showsBar());
}

TEST_F(GlassAndPillsTest, TimerFaceFollowsTheTimerState) {
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 15));
  TarpinTimerState idle;
  TarpinTimerState running;
  running.status = TimerStatus::Running;
  // 249 s is 4 min 9 s, shown as 04:09. The work and overdue states are copies of this one and so
  // show the same time.
  running.runStartedAt = now.addSecs(-249);
  TarpinTimerState paused;
  paused.status = TimerStatus::Paused;
  // A paused timer shows its stored elapsed time; from one hour on the face gains an hour part,
  // here 1:05:03.
  paused.elapsed = std::chrono::seconds(65 * 60 + 3);
  TarpinTimerState work = running;
  work.phase = PomodoroPhase::Work;
  // 425 s is 7 min 5 s, so 07:05 is left.
  work.phaseEndsAt = now.addSecs(425);
  TarpinTimerState overdue = work;
  // An end already 30 s past reads 00:00 left, not a negative time.
  overdue.phaseEndsAt = now.addSecs(-30);
  struct Case {
    TarpinTimerState state;
    TimerPillFace face;
  };
  // The first flag is true just while the timer runs; the second is true while paused as well and
  // false when idle.
  const Case cases[] = {
      {idle, {"00:00", false, false, "start a session"}},
      {running, {"04:09", true, true, QStringLiteral("recording…")}},
      {paused, {"1:05:03", false, true, "paused"}},
      {work, {"04:09", true, true, QStringLiteral("Work · 07:05 left")}},
      {overdue, {"04:09", true, true, QStringLiteral("Work · 00:00 left")}},
  };
  for (const Case& c : cases) EXPECT_EQ(TimerPillFace::of(c.state, now), c.face) << c.face.time.toStdString();
}

TEST_F(GlassAndPillsTest, TimerPillButtonsFollowTheTimer) {
  TimerPill pill(container());
  EXPECT_EQ(pill.face().time, "00:00");
  EXPECT_EQ(pill.startButton().toolTip(), "Start");
  EXPECT_EQ(pill.startButton().glyph(), "play_arrow");
  EXPECT_TRUE(pill.stopButton().isHidden());
  EXPECT_EQ(pill.face().subtitle, "start a session");

  pill.startButton().click();
  testing::drainEvents();
  EXPECT_EQ(pill.startButton().toolTip(), "Pause");
  EXPECT_EQ(pill.startButton().glyph(), "pause");
  EXPECT_FALSE(pill.stopButton().isHidden());
  EXPECT_EQ(pill.stopButton().toolTip(), "Stop");
  EXPECT_EQ(pill.face().subtitle, QStringLiteral("recording…"));
  // The same button starts and pauses, so this second click pauses; the session remains until the
  // stop button ends it.
  pill.startButton().click();
  testing::drainEvents();
  EXPECT_EQ(pill.face().subtitle, "paused");
  pill.stopButton().click();
  testing::drainEvents();
  EXPECT_TRUE(pill.stopButton().isHidden());
}

TEST_F(GlassAndPillsTest, StarLadderGeometryIn44Pixels) {
  const ShowUpStarsGeometry at = ShowUpStarsGeometry::of(QSizeF(44, 44));
  // The sizes scale with the square: 0.36 * 44 = 15.84 for the star's centre, 0.3 * 44 = 13.2 for
  // its outer radius, and 0.42 of that for the inner one. The first star point lies straight above
  // the centre.
  EXPECT_NEAR(at.starCentre.x(), 22, 1e-9);
  EXPECT_NEAR(at.starCentre.y(), 15.84, 1e-9);
  EXPECT_NEAR(at.outerRadius, 13.2, 1e-9);
  EXPECT_NEAR(at.innerRadius, 5.544, 1e-9);
  EXPECT_NEAR(at.starPoints[0].y(), 15.84 - 13.2, 1e-9);
  EXPECT_NEAR(at.timesLeft, 29.26, 1e-9);
  // Five dots 7.7 px apart, spread evenly around the middle at 22.
  const double xs[] = {6.6, 14.3, 22, 29.7, 37.4};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(at.dots[static_cast<std::size_t>(i)].x(), xs[i], 1e-9);
    EXPECT_NEAR(at.dots[static_cast<std::size_t>(i)].y(), 36.08, 1e-9);
  }
  EXPECT_NEAR(at.dotRadius, 2.42, 1e-9);
}

TEST_F(GlassAndPillsTest, StarLadderPaintsStarsDotsAndRepaintsOnlyOnChange) {
  const auto paint = [](const ShowUpProgress& progress) {
    QImage image(44, 44, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ShowUpStarsView::paint(painter, QSizeF(44, 44), progress, 0xFFFFFFFF);
    return image;
  };
  ShowUpProgress none;
  const QImage empty = paint(none);
  EXPECT_LT(empty.pixelColor(22, 18).alpha(), 40);  // outline only: the centre stays clear
  EXPECT_EQ(empty.pixelColor(34, 16).alpha(), 0);    // no "×"

  ShowUpProgress two;
  two.stars = 2;
  two.partial = 3;
  const QImage filled = paint(two);
  EXPECT_GT(filled.pixelColor(22, 18).alpha(), 200);
  // Three of the five dots are full. Their centres at 6.6, 14.3 and 22 fall near pixels 7, 14 and
  // 22; the two left over at 29.7 and 37.4 stay faint.
  for (int dot : {7, 14, 22}) EXPECT_GT(filled.pixelColor(dot, 36).alpha(), 200) << dot;
  for (int dot : {30, 37}) EXPECT_LT(filled.pixelColor(dot, 36).alpha(), 80) << dot;

  ShowUpStarsView view(none, 0xFFFFFFFF);
  ShowUpProgress sameLook = none;
  // This field is not drawn, so a change in it alone must not ask for a repaint.
  sameLook.daysThisWeek = 3;
  view.setProgress(sameLook, 0xFFFFFFFF);
  EXPECT_EQ(view.repaintsAsked(), 0);
  view.setProgress(two, 0xFFFFFFFF);
  view.setProgress(two, 0xFF000000);
  // One repaint for the new progress and one for the new colour.
  EXPECT_EQ(view.repaintsAsked(), 2);
}

}  // namespace
}  // namespace nolvex
