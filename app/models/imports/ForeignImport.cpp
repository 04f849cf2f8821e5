/*
 * Turns Markdown and CSV text from other programs into pages and tables. readFiles takes the
 * picked files in turn, sends each by its name to the Markdown or the CSV reader, and stops the
 * whole import on a cancel or an exceeded limit. Markdown passes through optional front matter and
 * then MarkdownBody, which gathers lines into blocks. Wiki links stay as text during reading;
 * resolveWikiLinks replaces them in a separate pass, which needs a map from titles to page ids.
 */
#include "models/imports/ForeignImport.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "models/links/BlockLink.h"
#include "utils/import/ImportLimits.h"

namespace nolvex::ForeignImport {

namespace {

// The closing "---" of front matter must stand on one of these lines (the first line is 0).
constexpr int kFrontMatterFirstClose = 2;
// A first closing line beyond this one means there is no front matter, and the whole text is read
// as body.
constexpr int kFrontMatterLastClose = 59;

// A key holds no colon, so the first colon divides the line: "due: 12:30" gives the key "due" and
// the value "12:30".
const QRegularExpression& frontMatterKeyLine() {
  static const QRegularExpression pattern(
      QStringLiteral("^([\\p{L}\\p{N}_-]+)[ \\t]*:[ \\t]*(.*)$"));
  return pattern;
}

// The three or more marks must all be the same character with nothing between them, so "--*" and
// "- - -" don't match.
const QRegularExpression& dividerLine() {
  static const QRegularExpression pattern(QStringLiteral("^(?:-{3,}|\\*{3,}|_{3,})$"));
  return pattern;
}

const QRegularExpression& headingLine() {
  static const QRegularExpression pattern(QStringLiteral("^(#{1,6})\\s+(\\S.*)$"));
  return pattern;
}

// These lines also fit the bullet pattern, so read has to try this one first. The text after the
// box may be empty.
const QRegularExpression& checkItemLine() {
  static const QRegularExpression pattern(QStringLiteral("^[-*+]\\s+\\[([ xX])\\]\\s*(.*)$"));
  return pattern;
}

const QRegularExpression& bulletItemLine() {
  static const QRegularExpression pattern(QStringLiteral("^[-*+]\\s+(\\S.*)$"));
  return pattern;
}

const QRegularExpression& numberedItemLine() {
  static const QRegularExpression pattern(QStringLiteral("^\\d+[.)]\\s+(\\S.*)$"));
  return pattern;
}

// Tested against a row without its outer bars. It fits the ":---|---" line under a table head, and
// also a row whose cells are all blank.
const QRegularExpression& tableSeparatorInner() {
  static const QRegularExpression pattern(QStringLiteral("^[|:\\-\\s]*$"));
  return pattern;
}

const QRegularExpression& imageMarkup() {
  // A Markdown image, or a wiki embed.
  static const QRegularExpression pattern(
      QStringLiteral("!\\[[^\\]]*\\]\\([^)]*\\)|!\\[\\[[^\\]]+\\]\\]"));
  return pattern;
}

// The tag must begin with a letter and follow whitespace or the line start, so "#2024" and
// "page#part" give none. The Unicode option lets the closing word boundary recognise letters
// beyond ASCII. A trailing slash or hyphen is left off: "#work/" gives "work".
const QRegularExpression& hashtag() {
  static const QRegularExpression pattern(
      QStringLiteral("(?:^|(?<=\\s))#(\\p{L}[\\p{L}\\p{N}_/-]{0,30})\\b"),
      QRegularExpression::UseUnicodePropertiesOption);
  return pattern;
}

// Captures the page title and the optional label, dropping a heading part: "[[Plan#Goals|the
// plan]]" gives "Plan" and "the plan". The lookbehind leaves out embeds, which begin with "!".
const QRegularExpression& wikiLink() {
  static const QRegularExpression pattern(
      QStringLiteral("(?<!!)\\[\\[([^\\]|#]+)(?:#[^\\]|]*)?(?:\\|([^\\]]*))?\\]\\]"));
  return pattern;
}

const QRegularExpression& tagSeparators() {
  static const QRegularExpression pattern(QStringLiteral("[,\\s]+"));
  return pattern;
}

// With the mark in place the first line would not equal "---", and the first CSV column name would
// carry an invisible character.
QString withoutLeadingBom(const QString& text) {
  return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
}

// A tag as front matter writes it: trimmed, every quote and then a leading "#" removed (so that
// "#a" and "'#a'" both give "a").
QString cleanFrontMatterTag(const QString& raw) {
  QString tag = raw.trimmed();
  tag.remove(u'\'').remove(u'"');
  tag = tag.trimmed();
  if (tag.startsWith(u'#')) tag.remove(0, 1);
  return tag.trimmed();
}

// Takes at most one quote mark from each end, without asking that the two match.
QString unquotedTitle(const QString& value) {
  QString title = value.trimmed();
  if (title.startsWith(u'\'') || title.startsWith(u'"')) title.remove(0, 1);
  if (title.endsWith(u'\'') || title.endsWith(u'"')) title.chop(1);
  return title.trimmed();
}

// Front matter and hashtags in the body share this list, which keeps the order of first
// appearance. The comparison is case-sensitive, so "Work" and "work" both stay.
void addTag(QStringList& tags, const QString& tag) {
  if (!tag.isEmpty() && !tags.contains(tag)) tags << tag;
}

// The index of the closing front-matter line, or none.
std::optional<int> frontMatterEnd(const QStringList& lines) {
  if (lines.isEmpty() || lines.first().trimmed() != QLatin1String("---")) return std::nullopt;
  for (int i = 1; i < lines.size(); ++i) {
    if (lines[i].trimmed() != QLatin1String("---")) continue;
    // The first closing line decides: if it stands directly below the opening or too far down, the
    // search does not go on to a later one.
    if (i < kFrontMatterFirstClose || i > kFrontMatterLastClose) return std::nullopt;
    return i;
  }
  return std::nullopt;
}

// Takes only the lines between the two "---" lines. Keys other than title, tags and tag are
// ignored, and the first title with a value wins.
void readFrontMatter(const QStringList& lines, ImportedPage& page, bool& titled) {
  bool tagListOpen = false;
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    // Applies only after a tags key without a value. Blank lines leave the list open, and any
    // other line closes it. An entry here may contain spaces, unlike one in an inline list.
    if (tagListOpen && line.startsWith(QLatin1String("- "))) {
      addTag(page.tags, cleanFrontMatterTag(line.mid(2)));
      continue;
    }
    const QRegularExpressionMatch keyed = frontMatterKeyLine().match(line);
    tagListOpen = false;
    if (!keyed.hasMatch()) continue;
    const QString key = keyed.captured(1).toLower();
    const QString value = keyed.captured(2).trimmed();
    if (key == QLatin1String("title")) {
      if (!value.isEmpty() && !titled) {
        page.title = unquotedTitle(value);
        titled = true;
      }
    } else if (key == QLatin1String("tags") || key == QLatin1String("tag")) {
      if (value.isEmpty()) {
        tagListOpen = true;
        continue;
      }
      QString list = value;
      // "[work, #home]" loses its brackets, splits at commas and spaces, and gives "work" and
      // "home".
      if (list.startsWith(u'[')) list.remove(0, 1);
      if (list.endsWith(u']')) list.chop(1);
      for (const QString& piece : list.split(tagSeparators(), Qt::SkipEmptyParts)) {
        addTag(page.tags, cleanFrontMatterTag(piece));
      }
    }
  }
}

// The blocks of a note's body as its lines are read, with the material still being gathered.
class MarkdownBody {
 public:
  MarkdownBody(ImportedPage& page, const BlockIdGenerator& nextId, bool titled)
      : page_(page), nextId_(nextId), titled_(titled) {}

  // Classifies each line by its trimmed form, so indented list items join the same flat list. A
  // paragraph and a list are never pending together: list lines flush the paragraph first, and
  // paragraph lines flush the lists.
  void read(const QStringList& lines, qsizetype from) {
    for (qsizetype i = from; i < lines.size(); ++i) {
      QString line = lines[i];
      while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
      const QString trimmed = line.trimmed();
      if (trimmed.startsWith(QLatin1String("```"))) {
        // Moves the index to the closing fence, which the loop then steps over. An unclosed fence
        // returns the line count and so ends the loop.
        i = readFence(lines, i, trimmed.mid(3).trimmed());
      } else if (trimmed.isEmpty()) {
        flushAll();
      } else if (dividerLine().match(trimmed).hasMatch()) {
        flushAll();
        add(PageBlockKind::divider);
      } else if (const auto heading = headingLine().match(trimmed); heading.hasMatch()) {
        readHeading(heading.capturedLength(1), heading.captured(2).trimmed());
      } else if (const auto check = checkItemLine().match(trimmed); check.hasMatch()) {
        // Only the paragraph is flushed, so neighbouring items gather in one block until a blank
        // line, heading, divider, fence or paragraph line ends them.
        flushParagraph();
        // The pattern admits only a space, "x" or "X" in the box, so anything but a space means
        // checked.
        checks_.append({check.captured(2).trimmed(), check.captured(1) != QLatin1String(" ")});
      } else if (const auto bullet = bulletItemLine().match(trimmed); bullet.hasMatch()) {
        flushParagraph();
        bullets_ << bullet.captured(1).trimmed();
      } else if (const auto numbered = numberedItemLine().match(trimmed); numbered.hasMatch()) {
        flushParagraph();
        numbered_ << numbered.captured(1).trimmed();
      } else if (trimmed.startsWith(u'>')) {
        flushParagraph();
        QString quoted = trimmed.mid(1);
        // Only one space after the mark is removed, which keeps deeper indentation inside the
        // quote.
        if (quoted.startsWith(u' ')) quoted.remove(0, 1);
        // A lone ">" adds an empty line, so a gap within a quote doesn't split it.
        quotes_ << quoted;
      } else if (trimmed.size() > 1 && trimmed.startsWith(u'|') && trimmed.endsWith(u'|')) {
        flushParagraph();
        readTableRow(trimmed.mid(1, trimmed.size() - 2));
      } else {
        readParagraphLine(line);
      }
    }
    // The last paragraph or list may have no blank line after it and would otherwise be lost.
    flushAll();
  }

  bool titled() const { return titled_; }

 private:
  // Takes an id only when a block is really made. The returned reference points into the page's
  // list, so it must be used before the next block is added.
  PageBlock& add(PageBlockKind kind) {
    PageBlock block;
    block.id = nextId_();
    block.kind = kind;
    page_.blocks << block;
    return page_.blocks.last();
  }

  qsizetype readFence(const QStringList& lines, qsizetype open, const QString& language) {
    // Whatever was gathered before the fence must become blocks first, to stay ahead of the code.
    flushAll();
    QStringList code;
    qsizetype i = open + 1;
    for (; i < lines.size(); ++i) {
      const QString& line = lines[i];
      qsizetype start = 0;
      while (start < line.size() && line[start].isSpace()) ++start;
      // The closing fence may be indented. Code lines themselves are kept as they are, trailing
      // spaces included, and are searched for neither tags nor images.
      if (QStringView(line).mid(start).startsWith(QLatin1String("```"))) break;
      code << line;
    }
    PageBlock& block = add(PageBlockKind::code);
    block.title = language;
    block.body = code.join(u'\n');
    return i;
  }

  void readHeading(qsizetype level, const QString& text) {
    flushAll();
    // The first level-one heading becomes the page title and leaves no block, unless front matter
    // has already given a title. Any later one becomes an ordinary heading block.
    if (level == 1 && !titled_) {
      page_.title = text;
      titled_ = true;
      return;
    }
    // Levels 1 and 2 become headings, and 3 to 6 subtitles.
    add(level <= 2 ? PageBlockKind::heading : PageBlockKind::subtitle).title = text;
  }

  void readTableRow(const QString& inner) {
    if (tableSeparatorInner().match(inner).hasMatch()) return;
    QStringList cells;
    for (const QString& cell : inner.split(u'|')) cells << cell.trimmed();
    table_ << cells;
  }

  // Counts images and collects hashtags, but keeps the line's text unchanged, so both still show
  // in the paragraph.
  void readParagraphLine(const QString& line) {
    auto images = imageMarkup().globalMatch(line);
    while (images.hasNext()) {
      images.next();
      ++page_.imagesLeftBehind;
    }
    auto tags = hashtag().globalMatch(line);
    while (tags.hasNext()) addTag(page_.tags, tags.next().captured(1));
    flushLists();
    paragraph_ << line;
  }

  void flushParagraph() {
    if (paragraph_.isEmpty()) return;
    add(PageBlockKind::text).body = paragraph_.join(u'\n');
    paragraph_.clear();
  }

  // Each kind with gathered lines becomes one block. The exchange empties the member as it hands
  // the content over, so a second flush adds nothing.
  void flushLists() {
    if (!bullets_.isEmpty()) add(PageBlockKind::bullets).links = std::exchange(bullets_, {});
    if (!numbered_.isEmpty()) add(PageBlockKind::numbered).links = std::exchange(numbered_, {});
    if (!checks_.isEmpty()) add(PageBlockKind::checklist).checks = std::exchange(checks_, {});
    if (!quotes_.isEmpty()) add(PageBlockKind::quote).body = std::exchange(quotes_, {}).join(u'\n');
    if (!table_.isEmpty()) add(PageBlockKind::table).cells = std::exchange(table_, {});
  }

  void flushAll() {
    flushParagraph();
    flushLists();
  }

  ImportedPage& page_;
  // Held by reference, like the page, so the generator must outlive this object.
  const BlockIdGenerator& nextId_;
  bool titled_;
  QStringList paragraph_;
  QStringList bullets_;
  QStringList numbered_;
  QList<PageBlockCheck> checks_;
  QStringList quotes_;
  PageTable table_;
};

QString resolvedText(const QString& text, const WikiTitleMap& titles) {
  if (!text.contains(QLatin1String("[["))) return text;
  QString out;
  // Marks the end of the last replaced link. Text from there on is copied only when another link
  // resolves or at the end.
  qsizetype copied = 0;
  auto links = wikiLink().globalMatch(text);
  while (links.hasNext()) {
    const QRegularExpressionMatch link = links.next();
    const auto found = titles.constFind(link.captured(1).trimmed().toLower());
    // A link to an unknown title is skipped without moving the mark, so its original text is
    // carried along with the next copy.
    if (found == titles.constEnd()) continue;
    const QString label = link.captured(2).trimmed();
    out += QStringView(text).mid(copied, link.capturedStart() - copied);
    // "[[Plan]]" shows the title as the map holds it, while "[[Plan|the plan]]" keeps its own
    // label.
    out += BlockLink::token(label.isEmpty() ? found->title : label, found->id);
    copied = link.capturedEnd();
  }
  // A resolved link ends past position 0, so zero here means that nothing was replaced.
  if (copied == 0) return text;
  out += QStringView(text).mid(copied);
  return out;
}

PageBlock resolvedBlock(const PageBlock& block, const WikiTitleMap& titles) {
  PageBlock out = block;
  out.title = resolvedText(block.title, titles);
  out.body = resolvedText(block.body, titles);
  for (QString& line : out.links) line = resolvedText(line, titles);
  for (PageBlockCheck& check : out.checks) check.text = resolvedText(check.text, titles);
  for (QStringList& row : out.cells) {
    for (QString& cell : row) cell = resolvedText(cell, titles);
  }
  // Nested blocks go back through resolveWikiLinks, which calls this function for each child.
  out.children = resolveWikiLinks(block.children, titles);
  return out;
}

}  // namespace

ImportedPage readMarkdown(const QString& text, const QString& fileName,
                          const BlockIdGenerator& nextId) {
  // Windows line ends are reduced first, so splitting at the line feed leaves no carriage return
  // behind them.
  QStringList lines =
      withoutLeadingBom(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  // The file's final line break ends its last line; it starts no empty one.
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  ImportedPage page;
  bool titled = false;
  qsizetype bodyStart = 0;
  if (const auto close = frontMatterEnd(lines)) {
    readFrontMatter(lines.mid(1, *close - 1), page, titled);
    bodyStart = *close + 1;
  }
  MarkdownBody body(page, nextId, titled);
  body.read(lines, bodyStart);
  // The file name serves only when neither front matter nor a level-one heading has set a title.
  if (!body.titled()) page.title = titleFromFilename(fileName);
  return page;
}

namespace {

// The table of split rows: the first names the columns.
ImportedTable tableOf(const QList<QStringList>& rows, const QString& fileName) {
  ImportedTable table;
  table.title = titleFromFilename(fileName);
  // Columns of one name share one key, the first column of that name, so that a row's later cell
  // of a repeated name replaces its earlier one in place.
  std::vector<qsizetype> keyOf;
  QHash<QString, qsizetype> firstOfName;
  for (qsizetype i = 0; i < rows.first().size(); ++i) {
    const QString name = rows.first()[i].trimmed();
    // An unnamed column is numbered from 1, so a blank third heading becomes "Column 3".
    table.columns << (name.isEmpty() ? QStringLiteral("Column %1").arg(i + 1) : name);
    const auto first = firstOfName.constFind(table.columns.last());
    // The headings Name, Tag, Name give the keys 0, 1, 0. The row a, b, c then becomes Name c and
    // Tag b.
    keyOf.push_back(first != firstOfName.constEnd() ? *first : i);
    if (first == firstOfName.constEnd()) firstOfName.insert(table.columns.last(), i);
  }
  // Where each key stands in the row being read, or -1.
  std::vector<qsizetype> placed(keyOf.size(), -1);
  for (qsizetype r = 1; r < rows.size(); ++r) {
    ImportedTable::Row row;
    std::vector<qsizetype> keys;
    // Cells beyond the last named column are dropped, and a short row simply has fewer values.
    const qsizetype width = std::min(rows[r].size(), table.columns.size());
    for (qsizetype c = 0; c < width; ++c) {
      const QString value = rows[r][c].trimmed();
      // An empty cell is not stored, so under a repeated name it doesn't erase an earlier value.
      if (value.isEmpty()) continue;
      const qsizetype key = keyOf[size_t(c)];
      qsizetype& at = placed[size_t(key)];
      if (at >= 0) {
        row[at].second = value;
      } else {
        at = row.size();
        keys.push_back(key);
        row.append({table.columns[c], value});
      }
    }
    // Only the entries this row used are reset, so a sparse row in a wide table needs no sweep
    // over all columns.
    for (const qsizetype key : keys) placed[size_t(key)] = -1;
    if (!row.isEmpty()) table.rows << row;
  }
  return table;
}

}  // namespace

// Gives none only when the text yields no rows. A heading row alone gives a table without rows,
// which readFiles would count as unreadable.
std::optional<ImportedTable> readCsv(const QString& text, const QString& fileName) {
  const QList<QStringList> rows = splitCsv(withoutLeadingBom(text));
  if (rows.isEmpty()) return std::nullopt;
  return tableOf(rows, fileName);
}

ImportReading<ReadyFiles> readFiles(const QList<PickedFile>& files, const WorkWatch& watch) {
  using Reading = ImportReading<ReadyFiles>;
  using Over = CsvSplit::Over;
  // The extra row is the heading, which doesn't count towards the row limit named in the refusal.
  const CsvLimits csvLimits{ImportLimits::kCsvRows + 1, ImportLimits::kCsvColumns,
                            ImportLimits::kCsvCellChars};
  ReadyFiles ready;
  int nextBlock = 0;
  // One counter serves every file of the call, so block ids run on as "i0", "i1" and so on,
  // without repeating between pages.
  const BlockIdGenerator blockIds = [&nextBlock] {
    return QStringLiteral("i") + QString::number(nextBlock++);
  };
  for (qsizetype i = 0; i < files.size(); ++i) {
    const PickedFile& file = files[i];
    // Cancelling or refusing returns at once, so files already read in this call are not
    // delivered.
    if (watch.cancelled()) return Reading::stopped();
    watch.progress(i, files.size());
    if (!file.text) {
      ++ready.unreadable;
      continue;
    }
    // A blank file is passed over without being counted as unreadable, unlike one with no text at
    // all.
    if (file.text->trimmed().isEmpty()) continue;
    // Every name that doesn't end in ".csv", in upper or lower case, is read as Markdown.
    if (!file.name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
      // Counting line breaks is cheap and comes before parsing, so an overlong note is refused
      // before any block is built.
      if (file.text->count(u'\n') > ImportLimits::kMarkdownLines) {
        return Reading::refused(ImportLimits::tooMany(file.name, ImportLimits::kMarkdownLines,
                                                      QStringLiteral("lines")));
      }
      ready.files.append({file.name, readMarkdown(*file.text, file.name, blockIds)});
      continue;
    }
    const CsvSplit split = splitCsvWithin(withoutLeadingBom(*file.text), csvLimits, watch);
    switch (split.over) {
      case Over::rows:
        return Reading::refused(
            ImportLimits::tooMany(file.name, ImportLimits::kCsvRows, QStringLiteral("rows")));
      case Over::columns:
        return Reading::refused(
            ImportLimits::tooMany(file.name, ImportLimits::kCsvColumns, QStringLiteral("columns")));
      case Over::cell:
        return Reading::refused(ImportLimits::tooMany(file.name, ImportLimits::kCsvCellChars,
                                                      QStringLiteral("characters in one cell")));
      case Over::cancelled:
        return Reading::stopped();
      case Over::nothing:
        break;
    }
    if (split.rows.isEmpty()) {
      ++ready.unreadable;
      continue;
    }
    ImportedTable table = tableOf(split.rows, file.name);
    // A heading without a single filled row below it holds nothing to import, so the file counts
    // as unreadable.
    if (table.rows.isEmpty()) {
      ++ready.unreadable;
      continue;
    }
    ready.files.append({file.name, std::move(table)});
  }
  return Reading::of(std::move(ready));
}

QList<PageBlock> resolveWikiLinks(const QList<PageBlock>& blocks, const WikiTitleMap& titles) {
  // Without titles no link can resolve, so the blocks are returned as they are. Otherwise their
  // number, order and ids stay the same and only their texts change.
  if (titles.isEmpty()) return blocks;
  QList<PageBlock> out;
  out.reserve(blocks.size());
  for (const PageBlock& block : blocks) out << resolvedBlock(block, titles);
  return out;
}

}  // namespace nolvex::ForeignImport
