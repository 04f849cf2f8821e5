#pragma once
// Writes JSON text straight into UTF-8 bytes, without building a tree first, exactly as the
// JSON library's indented dump writes it: keys in the order given, one member or element a line
// indented two spaces a level, "key": value, characters outside ASCII as they are, an empty list
// or object as [] or {}, whole numbers in decimal and reals in their shortest round-trip form.

#include <QString>
#include <QStringEncoder>
#include <string>
#include <string_view>
#include <vector>

namespace nolvex {

class JsonTextWriter {
 public:
  // Room for that many bytes is taken up front.
  explicit JsonTextWriter(size_t expectedBytes = 0) { out_.reserve(expectedBytes); }

  // The text written so far, taken.
  std::string takeText() { return std::move(out_); }

  // Goes on inside a top-level list that another writer opened, after its elements when
  // afterElements: the text then joins that writer's text as it stands.
  void continueList(bool afterElements) { levels_.push_back(Level{!afterElements}); }

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // The next member's key, inside an object: plain ASCII that needs no escape, as every key the
  // planner writes is.
  void key(std::string_view name);

  void value(const QString& text);
  void value(std::string_view utf8);
  void value(const char* utf8) { value(std::string_view(utf8)); }
  void value(qint64 number);
  void value(int number) { value(static_cast<qint64>(number)); }
  void value(double number);
  void value(bool flag);
  void null();

 private:
  struct Level {
    bool empty = true;
  };

  // Starts a value: a new line and the indent inside a list, nothing after a key.
  void beforeValue();
  void newLine(size_t depth);
  void open(char bracket);
  void close(char bracket);
  void escaped(std::string_view utf8);

  // A standard string: appending to it costs a fraction of a Qt byte array's append.
  std::string out_;
  // A text's UTF-8 form before it is escaped, kept between values to spare an allocation each.
  std::string scratch_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
  // Stateless: a broken surrogate at the end of one text never joins the next.
  QStringEncoder encoder_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

}  // namespace nolvex
