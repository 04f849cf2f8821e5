#include <gtest/gtest.h>

#include "models/page/SignatureStrokes.h"

namespace nolvex {
namespace {

CanvasStroke penStroke(double x, double y) {
  CanvasStroke stroke;
  stroke.points = {QPointF(x, y), QPointF(x + 10, y + 5)};
  stroke.color = 0xFF1D1B19;
  stroke.width = 2;
  stroke.tool = CanvasTool::pen;
  return stroke;
}

TEST(SignatureStrokesTest, EncodesThePadsStrokesWithWholeRealsAndNoFill) {
  CanvasStroke stroke;
  stroke.points = {QPointF(10, 20), QPointF(12.5, 21)};
  stroke.color = 0xFF1D1B19;
  stroke.width = 2;
  EXPECT_EQ(SignatureStrokes::encode({stroke}),
            QStringLiteral("[{\"pts\":[[10.0,20.0],[12.5,21.0]],\"c\":4280097561,\"w\":2.0,"
                           "\"t\":\"pen\"}]"));
  EXPECT_EQ(SignatureStrokes::encode({}), QString());
  EXPECT_EQ(SignatureStrokes::decode(SignatureStrokes::encode({stroke})).size(), 1);
  for (const QString& unreadable : {QStringLiteral(""), QStringLiteral("  "),
                                    QStringLiteral("not json"), QStringLiteral("{\"pts\":1}")}) {
    EXPECT_TRUE(SignatureStrokes::decode(unreadable).isEmpty()) << unreadable.toStdString();
  }
}

// A late echo of an earlier commit arriving before the latest one's does not take strokes away.
TEST(SignatureStrokesTest, LateEchoesOfOwnCommitsKeepTheNewerStrokes) {
  SignatureStrokes pad{QString()};
  const QString one = pad.commit({penStroke(0, 0)});
  const QString two = pad.commit({penStroke(0, 0), penStroke(20, 0)});
  EXPECT_EQ(pad.pending(), (QStringList{one, two}));
  EXPECT_FALSE(pad.receive(one));
  EXPECT_EQ(pad.strokes().size(), 2);
  EXPECT_EQ(pad.pending(), QStringList{two});
  EXPECT_FALSE(pad.receive(two));
  EXPECT_EQ(pad.strokes().size(), 2);
  EXPECT_TRUE(pad.pending().isEmpty());
}

// Once the latest commit has come back, an undo of the last stroke shows the earlier strokes,
// and the next stroke stores them plus the new one only.
TEST(SignatureStrokesTest, AnUndoAfterTheEchoIsShownAndNotRevertedByTheNextStroke) {
  SignatureStrokes pad{QString()};
  const QString one = pad.commit({penStroke(0, 0)});
  pad.receive(one);
  const QString two = pad.commit({penStroke(0, 0), penStroke(20, 0)});
  pad.receive(two);
  EXPECT_TRUE(pad.receive(one));  // the repository's undo
  ASSERT_EQ(pad.strokes().size(), 1);
  QList<CanvasStroke> next = pad.strokes();
  next.append(penStroke(40, 0));
  const QString three = pad.commit(next);
  const QList<CanvasStroke> stored = SignatureStrokes::decode(three);
  ASSERT_EQ(stored.size(), 2);
  EXPECT_EQ(stored[1].points.front(), QPointF(40, 0));
  // An undo all the way back to nothing, or a clear from elsewhere, shows an empty pad.
  pad.receive(three);
  EXPECT_TRUE(pad.receive(QString()));
  EXPECT_TRUE(pad.strokes().isEmpty());
}

TEST(SignatureStrokesTest, WhileCommitsArePendingOtherBodiesFollowTheLateSaveRule) {
  SignatureStrokes pad{SignatureStrokes::encode({penStroke(0, 0)})};
  ASSERT_EQ(pad.strokes().size(), 1);
  pad.commit({penStroke(0, 0), penStroke(20, 0)});
  // An older body with fewer strokes than the pad shows is taken for a late save.
  EXPECT_FALSE(pad.receive(QString()));
  EXPECT_EQ(pad.strokes().size(), 2);
  // A body with as many strokes or more, from elsewhere, is taken.
  const QString other =
      SignatureStrokes::encode({penStroke(5, 5), penStroke(6, 6), penStroke(7, 7)});
  EXPECT_TRUE(pad.receive(other));
  EXPECT_EQ(pad.strokes().size(), 3);
  // The same body again changes nothing.
  EXPECT_FALSE(pad.receive(other));
}

}  // namespace
}  // namespace nolvex
