#pragma once
// Walks a top-level JSON list element by element without parsing it, so that a long list is
// parsed one element at a time and never held whole as a tree. It checks only what lies between
// the elements; each element's own text is for a JSON parser to judge.

#include <QtGlobal>
#include <string_view>

namespace nolvex {

class JsonListScanner {
 public:
  enum class Step {
    element,  // *element holds the next element's text
    end,      // the list closed, and nothing but white space follows it
    broken,   // not a list, a stray character between elements, or a list that never closes
    tooDeep,  // the element nests lists and objects deeper than mostDepth
  };

  explicit JsonListScanner(std::string_view text) : text_(text) {}

  // The next element. An element that is not well-formed JSON inside is handed over as it is.
  Step next(std::string_view* element, int mostDepth);
  // How far into the text the walk has come, in bytes.
  qsizetype position() const { return static_cast<qsizetype>(at_); }

 private:
  void skipSpace();
  // Moves to the comma or bracket that ends the element starting here: element, or broken when
  // the text ends inside it, or tooDeep.
  Step skipElement(int mostDepth);

  std::string_view text_;
  std::size_t at_ = 0;
  bool opened_ = false;
  // The list's closing bracket comes next.
  bool closing_ = false;
};

}  // namespace nolvex
