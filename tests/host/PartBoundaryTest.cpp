#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "PartBoundary.h"
#include "SourceTree.h"

namespace nolvex {
namespace {

using testing::writeSource;

std::string lines(const QStringList& list) {
  return list.join(QLatin1Char('\n')).toStdString();
}

struct PartIncludeCase {
  // The including file under app/.
  const char* file;
  const char* line;
  bool refused;
};

// A miniature widgets layer: the kit, and a board area that declares it sees the kit and nothing
// else.
class PartBoundaryTree : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(write("app/widgets/Areas.cmake",
                      "set(NOLVEX_SEES_widgets_common \"\")\n"
                      "set(NOLVEX_SEES_widgets_board common)\n"
                      "set(NOLVEX_SEES_widgets_palette\n  board\n  common)\n"));
    for (const char* file :
         {"app/widgets/common/Kit.h", "app/widgets/board/Card.h", "app/widgets/board/parts/Local.h",
          "app/widgets/palette/Sheet.h", "app/state/repository/Store.h", "app/core/Clock.h"}) {
      ASSERT_TRUE(write(file, ""));
    }
  }

  bool write(const QString& relative, const QByteArray& text) {
    return writeSource(root_.path(), relative, text);
  }
  QString root() const { return root_.path(); }

  // Writes each case's line into a file of its own and answers the cases expected refused, in
  // the form the checks report them.
  QStringList writeCases(const QList<PartIncludeCase>& cases) {
    QStringList expected;
    int index = 0;
    for (const PartIncludeCase& includeCase : cases) {
      const QString file = QStringLiteral("app/%1/Case%2.cpp")
                               .arg(QString::fromLatin1(includeCase.file))
                               .arg(index++);
      EXPECT_TRUE(write(file, QByteArray(includeCase.line) + '\n'));
      if (includeCase.refused) {
        const QString line = QString::fromLatin1(includeCase.line);
        expected << file + QStringLiteral(": ") +
                        line.section(QRegularExpression(QStringLiteral("[<\"]")), 1, 1)
                            .section(QRegularExpression(QStringLiteral("[>\"]")), 0, 0);
      }
    }
    expected.sort();
    return expected;
  }

 private:
  QTemporaryDir root_;
};

TEST_F(PartBoundaryTree, ReadsWhatEachPartDeclares) {
  const QMap<QString, QStringList> declared = testing::declaredParts(root(), "widgets");
  EXPECT_EQ(declared.value("common"), QStringList());
  EXPECT_EQ(declared.value("board"), QStringList{"common"});
  EXPECT_EQ(declared.value("palette"), (QStringList{"board", "common"}));
  EXPECT_EQ(declared.size(), 3);
}

// An area includes its own files, the layers beneath and the areas it declares; any other area
// is refused, and so is every area for a folder that declares nothing.
TEST_F(PartBoundaryTree, RefusesIncludesOfAreasNotDeclared) {
  const QStringList expected = writeCases({
      {"widgets/board", "#include \"widgets/common/Kit.h\"", false},
      {"widgets/board", "#include \"widgets/board/parts/Local.h\"", false},
      {"widgets/board", "#include \"state/repository/Store.h\"", false},
      {"widgets/board", "#include <QWidget>", false},
      {"widgets/board", "#include \"widgets/palette/Sheet.h\"", true},
      {"widgets/board/parts", "#include \"widgets/palette/Sheet.h\"", true},
      {"widgets/palette", "#include \"widgets/board/Card.h\"", false},
      {"widgets/common", "#include \"widgets/board/Card.h\"", true},
      {"widgets/stray", "#include \"widgets/common/Kit.h\"", true},
  });
  const QStringList found =
      testing::undeclaredPartIncludes(root(), "widgets", testing::declaredParts(root(), "widgets"));
  EXPECT_EQ(lines(found), lines(expected));
}

// A relative path gets past the include roots, so one that climbs out of its own part (or, in a
// layer that is not split, out of its layer) is refused, however it is spelled.
TEST_F(PartBoundaryTree, RefusesRelativeIncludesThatClimbOutOfTheirPartOrLayer) {
  const QStringList expected = writeCases({
      {"widgets/board/parts", "#include \"../Card.h\"", false},
      {"widgets/board", "#include \"parts/../Card.h\"", false},
      {"widgets/board", "#include \"../palette/Sheet.h\"", true},
      {"widgets/board/parts", "#include \"../../common/Kit.h\"", true},
      {"widgets/board", "#include \"../../state/repository/Store.h\"", true},
      {"widgets/board", "#include <../../../app/core/Clock.h>", true},
      {"state/repository", "#include \"../../core/Clock.h\"", true},
      {"core", "#include \"../core/Clock.h\"", false},
      {"core", "#include \"../state/repository/Store.h\"", true},
      {"widgets/board", "#include \"widgets/board/Card.h\"", false},
  });
  EXPECT_EQ(lines(testing::includesClimbingOut(root())), lines(expected));
}

struct RingCase {
  const char* name;
  QMap<QString, QStringList> graph;
  QStringList rings;
};

TEST(PartBoundary, FindsPartsThatSeeEachOther) {
  const RingCase cases[] = {
      {"layered", {{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}, {}},
      {"a part seeing itself", {{"a", {"a"}}}, {}},
      {"a pair", {{"a", {"b"}}, {"b", {"a"}}, {"c", {"a"}}}, {"a ↔ b"}},
      {"a ring of three", {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}, {"ring: a, b, c"}},
      {"two pairs", {{"a", {"b"}}, {"b", {"a"}}, {"c", {"d"}}, {"d", {"c"}}}, {"a ↔ b", "c ↔ d"}},
      {"a part named but not declared", {{"a", {"b"}}}, {}},
  };
  for (const RingCase& ringCase : cases) {
    SCOPED_TRACE(ringCase.name);
    EXPECT_EQ(lines(testing::ringsOf(ringCase.graph)), lines(ringCase.rings));
  }
}

// The application's own tree: every widget area and state folder includes only what it declares,
// no relative include climbs out of its part or layer, and no parts see each other.
TEST(PartBoundary, TheApplicationKeepsItsPartsApart) {
  const QString source = QStringLiteral(NOLVEX_TEST_SOURCE_DIR);
  for (const QString& layer : testing::kSplitLayers) {
    SCOPED_TRACE(layer.toStdString());
    const QMap<QString, QStringList> declared = testing::declaredParts(source, layer);
    EXPECT_FALSE(declared.isEmpty());
    EXPECT_EQ(lines(testing::undeclaredPartIncludes(source, layer, declared)), "");
    EXPECT_EQ(lines(testing::ringsOf(declared)), "");
  }
  EXPECT_EQ(lines(testing::includesClimbingOut(source)), "");
}

}  // namespace
}  // namespace nolvex
