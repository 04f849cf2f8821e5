/*
 * Pins down the scan for reserved identifiers with a table of small C++ snippets, then runs the
 * same scan over the project's own tree and expects an empty list. The first test gives the second
 * its meaning, because a scan that found nothing at all would also pass the second.
 */
#include <gtest/gtest.h>

#include "ReservedNames.h"

namespace nolvex {
namespace {

struct NamesCase {
  const char* what;
  const char* source;
  // The list is compared whole, so a missing, extra or reordered find fails the case, and so does
  // a wrong line number.
  QStringList found;
};

// Names in code are found wherever they stand; text that only looks like code is passed over.
TEST(ReservedNamesTest, FindsReservedNamesInCodeAndOnlyThere) {
  const NamesCase cases[] = {
      {"class", "class _Btn final {};", {"1: _Btn"}},
      {"member and use",
       "struct A {\n  int _Count = 0;\n};\nint b = a._Count;",
       {"2: _Count", "4: _Count"}},
      {"two underscores", "void read__all();\nint x__ = 0;", {"1: read__all", "2: x__"}},
      {"macro of ours", "#define _GUARD_H 1\n#undef __ours", {"1: _GUARD_H", "2: __ours"}},
      {"lower case after one underscore", "int _count = 0; int count_ = 1;", {}},
      {"capital after a letter", "class My_Btn {};", {}},
      {"line comment", "int a; // _Btn and __x", {}},
      {"block comment", "/* _Btn\n__x */ int _Y;", {"2: _Y"}},
      {"string", R"(auto s = "_Nothing on the board yet._"; auto t = "__init__";)", {}},
      {"escaped quote", R"(auto s = "say \"_Hi\""; int _Z;)", {"1: _Z"}},
      {"character", "char c = '_'; int _A;", {"1: _A"}},
      {"prefixed string", R"(auto s = u8"_X"; auto t = L"__y";)", {}},
      {"raw string",
       "auto s = R\"x(\n_Inside \"quoted\" )\" __more\n)x\"; int _After;",
       {"3: _After"}},
      {"digit separators", "int n = 1'000'000; int _After;", {"1: _After"}},
      {"include line", "#include <bits/__x.h>\n#include \"_Local.h\"", {}},
      {"asked in a condition", "#if defined(__GLIBC__) && \\\n    __FAST_MATH__\n#endif", {}},
      {"standard names", "auto f = __FILE__; auto n = __func__; long v = __cplusplus;", {}},
      {"built-ins", "if (__builtin_expect(x, 0)) {}", {}},
      {"line counts past a continued string", "auto s = \"a\\\nb\"; int _Late;", {"2: _Late"}},
  };
  for (const NamesCase& c : cases) {
    EXPECT_EQ(testing::reservedIdentifiersIn(QString::fromUtf8(c.source)), c.found) << c.what;
  }
}

// Our own sources hold no name the language keeps for its implementation.
TEST(ReservedNamesTest, NoSourceOfOursUsesAReservedName) {
  const QStringList found =
      testing::reservedIdentifiersUnder(QStringLiteral(NOLVEX_TEST_SOURCE_DIR));
  // On failure the finds are printed one to a line, so a single run shows each place to rename.
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace nolvex
