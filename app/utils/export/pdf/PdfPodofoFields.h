#pragma once
// The interactive form of a PDF file in the making: text, check-box and combo-box fields whose
// typed text uses the standard Helvetica, each with the appearance a reader shows until the
// field is changed (drawn like the page's text, so a value in any script shows).

#include <podofo/podofo.h>

#include "utils/export/pdf/layout/PdfPageItems.h"

namespace nolvex {

class PdfPodofoResources;

class PdfPodofoForm {
 public:
  PdfPodofoForm(PoDoFo::PdfMemDocument& document, PdfPodofoResources& resources);

  // Adds the field as a widget of the page (of the given height, for flipping y).
  void addField(PoDoFo::PdfPage* page, double pageHeight, const PdfFieldItem& item);

 private:
  void ensureForm();
  void setAppearance(PoDoFo::PdfField& field, const PdfFieldItem& item);

  PoDoFo::PdfMemDocument& document_;
  PdfPodofoResources& resources_;
  bool formMade_ = false;
};

}  // namespace nolvex
