/*
 * Finds identifiers that C++ reserves for the implementation, those with a double underscore or
 * with an underscore and a capital in front, by scanning the text without preprocessing it.
 * Scanner makes one forward pass, stepping over comments, literals and numbers, and reports each
 * remaining reserved name as "line: name". It remembers the current directive, because names
 * tested by a condition such as #ifdef are allowed there. reservedIdentifiersUnder() runs this
 * over the C++ files of the source folders and puts the path in front of each finding.
 */
#include "ReservedNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <set>
#include <string>
#include <string_view>

namespace nolvex::testing {

namespace {

// Predefined by the standard itself; code may use them but never declares them.
const std::set<std::string_view> kStandardNames = {
    "__cplusplus",     "__DATE__",           "__FILE__",
    "__LINE__",        "__TIME__",           "__STDC__",
    "__STDC_HOSTED__", "__STDC_VERSION__",   "__STDCPP_DEFAULT_NEW_ALIGNMENT__",
    "__func__",        "__VA_ARGS__",        "__VA_OPT__",
    "__has_include",   "__has_cpp_attribute"};

// Directives whose names are asked of the implementation, never declared by them.
const std::set<std::string_view> kConditionDirectives = {"if",   "ifdef",   "ifndef",
                                                         "elif", "elifdef", "elifndef"};

const std::set<std::string_view> kRawPrefixes = {"R", "u8R", "uR", "UR", "LR"};
const std::set<std::string_view> kLiteralPrefixes = {"u8", "u", "U", "L"};

bool isIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isIdentifierPart(char c) { return isIdentifierStart(c) || (c >= '0' && c <= '9'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// So _Foo and a__b match, while _foo and a lone underscore do not.
bool reserved(std::string_view name) {
  const bool underscoreCapital =
      name.size() >= 2 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z';
  return underscoreCapital || name.find("__") != std::string_view::npos;
}

bool theImplementations(std::string_view name) {
  return kStandardNames.count(name) > 0 || name.starts_with("__builtin_") ||
         name == "__attribute__";
}

// Walks C++ text token by token, skipping what is not code, and hands each identifier on.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // The skipping helpers, skipRawString() apart, stop on the last character they consume, and the
  // step at the bottom of the loop moves past it. Identifiers, raw strings and directives leave
  // at_ on the next unread character instead, so their branches continue without that step.
  QStringList reservedNames() {
    QStringList found;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n') {
        endLine();
      } else if (c == '/' && peek(1) == '/') {
        skipUntil('\n');
      } else if (c == '/' && peek(1) == '*') {
        skipBlockComment();
      } else if (c == '#' && lineStart_) {
        // Blanks and comments leave lineStart_ set, so a directive may follow them on its line.
        readDirective();
        continue;
      } else if (c == '"' || c == '\'') {
        skipQuoted(c);
      } else if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
        skipNumber();
      } else if (isIdentifierStart(c)) {
        const std::string_view name = readIdentifier();
        // The prefix reads as an ordinary identifier, so a raw string is recognised by the quote
        // directly after it. It needs its own skipping, because backslashes and quotes inside it
        // have no special meaning.
        if (peek(0) == '"' && kRawPrefixes.count(name) > 0) {
          skipRawString();
        } else if ((peek(0) == '"' || peek(0) == '\'') && kLiteralPrefixes.count(name) > 0) {
          // The literal itself is skipped on the next turn.
        } else if (reserved(name) && !kConditionDirectives.count(directive_) &&
                   !theImplementations(name)) {
          found << QStringLiteral("%1: %2").arg(line_).arg(QString::fromLatin1(name));
        }
        lineStart_ = false;
        continue;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        lineStart_ = false;
      }
      ++at_;
    }
    return found;
  }

 private:
  char peek(std::size_t ahead) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }

  void endLine() {
    // A directive goes on past a line that ends in a backslash.
    std::size_t back = at_;
    while (back > 0 && text_[back - 1] == '\r') --back;
    // On a continued line the directive is kept, so names in the second line of a long #if stay
    // allowed, and a # there is not taken for a new directive.
    if (back == 0 || text_[back - 1] != '\\') directive_ = {};
    ++line_;
    lineStart_ = directive_.empty();
  }

  void skipUntil(char stop) {
    while (at_ < text_.size() && text_[at_] != stop) ++at_;
    --at_;  // the caller steps past the last character read
  }

  void skipBlockComment() {
    at_ += 2;
    while (at_ < text_.size() && !(text_[at_] == '*' && peek(1) == '/')) {
      // Counted here and not through endLine(), so a directive goes on past a comment that spans
      // lines.
      if (text_[at_] == '\n') ++line_;
      ++at_;
    }
    ++at_;
  }

  void skipQuoted(char quote) {
    ++at_;
    while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
      // An escaped line break does not end the literal, but it still has to be counted for the
      // line numbers.
      if (text_[at_] == '\\' && peek(1) == '\n') ++line_;
      if (text_[at_] == '\\') ++at_;
      ++at_;
    }
    // An unclosed quote ends with its line, which the caller still has to count.
    if (peek(0) == '\n') --at_;
  }

  // A preprocessing number, digit separators and exponent signs included.
  void skipNumber() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      // In 1e+5 the sign follows an exponent letter and belongs to the number; in 1+5 it ends it.
      // Taking the quote in 1'000 as part of the number keeps it from opening a character literal.
      const bool sign = (c == '+' || c == '-') && at_ > 0 &&
                        std::string_view("eEpP").find(text_[at_ - 1]) != std::string_view::npos;
      if (!isIdentifierPart(c) && c != '.' && c != '\'' && !sign) break;
      ++at_;
    }
    --at_;
  }

  std::string_view readIdentifier() {
    const std::size_t start = at_;
    while (at_ < text_.size() && isIdentifierPart(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

  void skipRawString() {
    const std::size_t open = text_.find('(', at_);
    if (open == std::string_view::npos) {
      at_ = text_.size();
      return;
    }
    // The text between the quote and the parenthesis is the delimiter: R"x(a)x" ends at )x", and a
    // plain )" inside it does not close it.
    const std::string close = ")" + std::string(text_.substr(at_ + 1, open - at_ - 1)) + "\"";
    const std::size_t end = text_.find(close, open);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end + close.size();
    for (std::size_t i = at_; i < stop; ++i) {
      if (text_[i] == '\n') ++line_;
    }
    at_ = stop;
  }

  void readDirective() {
    ++at_;
    while (peek(0) == ' ' || peek(0) == '\t') ++at_;
    // Kept until the line ends. The names after #if or #ifdef are let through because of it, while
    // those after #define are checked.
    directive_ = readIdentifier();
    lineStart_ = false;
    // A path is not code, and a double underscore in a header's name must not be reported.
    if (directive_ == "include" || directive_ == "include_next") {
      skipUntil('\n');
      // skipUntil() stops one short of the line break, but the caller does not step after a
      // directive, so this moves onto the break for endLine() to handle.
      ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  bool lineStart_ = true;
  // A view into text_, empty outside a directive.
  std::string_view directive_;
};

}  // namespace

QStringList reservedIdentifiersIn(const QString& text) {
  // Scanner holds only views, so the bytes need a variable that outlives the scan. The names found
  // are copied into QStrings.
  const QByteArray utf8 = text.toUtf8();
  return Scanner(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))
      .reservedNames();
}

QStringList reservedIdentifiersUnder(const QString& sourceRoot) {
  const QDir root(sourceRoot);
  QStringList found;
  for (const QString& folder :
       {QStringLiteral("app"), QStringLiteral("plugins"), QStringLiteral("host"),
        QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("tools")}) {
    QDirIterator files(root.filePath(folder),
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.h.in"),
                        QStringLiteral("*.hpp"), QStringLiteral("*.cc")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next();
      QFile source(file);
      if (!source.open(QIODevice::ReadOnly)) {
        // Reported as a finding, so that a file that could not be checked does not pass unnoticed.
        found << root.relativeFilePath(file) + QStringLiteral(": unreadable");
        continue;
      }
      const QString relative = root.relativeFilePath(file);
      for (const QString& name : reservedIdentifiersIn(QString::fromUtf8(source.readAll()))) {
        // The name already starts with its line, which gives "app/core/Clock.h:12: __x".
        found << relative + QLatin1Char(':') + name;
      }
    }
  }
  found.sort();
  return found;
}

}  // namespace nolvex::testing
