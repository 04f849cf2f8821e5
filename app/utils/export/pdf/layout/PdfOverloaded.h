#pragma once
// A visitor made of lambdas, one for each alternative of the document's variants.

namespace nolvex {

template <class... Ts>
struct PdfOverloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
PdfOverloaded(Ts...) -> PdfOverloaded<Ts...>;

}  // namespace nolvex
