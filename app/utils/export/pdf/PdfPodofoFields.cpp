/*
 * Adds text, check-box and combo-box fields to the document, each as a widget on its page.
 * addField creates the form on first use, picks the library's field class by kind, fills in name
 * and value, and stores a drawn appearance with it. Text and combo boxes draw theirs with
 * pdfContentStream through the shared resources, which moves the canvas away from the page, so the
 * page's own content has to be written first. Typed answers use the font name registered in the
 * form's default resources.
 */
#include "utils/export/pdf/PdfPodofoFields.h"

#include <algorithm>

#include "utils/export/pdf/PdfContentStream.h"
#include "utils/export/pdf/PdfPodofoResources.h"

namespace nolvex {
namespace {

// The name typed answers use in the form's default resources.
constexpr const char* kPdfFormFontName = "Helv";

// A text string of the file: plain when it is printable ASCII, UTF-16 otherwise.
PoDoFo::PdfString pdfTextString(const QString& text) {
  // An empty text counts as ASCII and stays plain. A line break or an accented letter sends the
  // whole text to the UTF-16 form.
  const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar character) {
    return character.unicode() >= 0x20 && character.unicode() < 0x7F;
  });
  if (ascii) return PoDoFo::PdfString(text.toLatin1().toStdString());
  const QByteArray utf8 = text.toUtf8();
  return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData()));
}

// Gives for instance "/Helv 11.5 Tf 0 g", the font, size and black fill for typed text. A size of
// 0 asks the reader to choose one that fits.
std::string pdfDefaultAppearance(double textSize) {
  std::string appearance = "/";
  appearance += kPdfFormFontName;
  appearance += ' ';
  appendPdfNumber(appearance, textSize);
  appearance += " Tf 0 g";
  return appearance;
}

// The look of a ticked box: the fill and a tick.
std::string pdfTickedAppearance(const PdfFormField& field, double width, double height) {
  // Coordinates start at the bottom left of the box, so nothing is flipped. In a 12 by 12 box the
  // line is 1.68 wide and runs from (2.64, 6.24) down to (5.04, 3.6) and up to (9.36, 8.64), with
  // round ends and corners.
  std::string stream;
  const auto point = [&](double x, double y, const char* op) {
    appendPdfNumber(stream, x);
    stream += ' ';
    appendPdfNumber(stream, y);
    stream += ' ';
    stream += op;
    stream += '\n';
  };
  appendPdfColor(stream, field.checkedFill, "rg");
  stream += "0 0 ";
  appendPdfNumber(stream, width);
  stream += ' ';
  appendPdfNumber(stream, height);
  stream += " re f\n";
  appendPdfColor(stream, field.tickColor, "RG");
  appendPdfNumber(stream, std::min(width, height) * 0.14);
  stream += " w 1 J 1 j\n";
  point(width * 0.22, height * 0.52, "m");
  point(width * 0.42, height * 0.30, "l");
  point(width * 0.78, height * 0.72, "l");
  stream += "S\n";
  return stream;
}

// The widget draws no frame of its own (the page draws it) and carries no time stamp.
void tidyPdfWidget(PoDoFo::PdfField& field) {
  PoDoFo::PdfDictionary& dictionary = field.GetFieldObject()->GetDictionary();
  dictionary.RemoveKey(PoDoFo::PdfName("M"));
  dictionary.RemoveKey(PoDoFo::PdfName("DS"));
  // The zeros are the two corner radii and the line width. Leaving the key out would mean a border
  // one unit wide.
  PoDoFo::PdfArray border;
  for (int i = 0; i < 3; ++i)
    border.push_back(PoDoFo::PdfVariant(static_cast<PoDoFo::pdf_int64>(0)));
  dictionary.AddKey(PoDoFo::PdfName("Border"), border);
}

}  // namespace

PdfPodofoForm::PdfPodofoForm(PoDoFo::PdfMemDocument& document, PdfPodofoResources& resources)
    : document_(document), resources_(resources) {}

void PdfPodofoForm::ensureForm() {
  // Called for each field but works only once, so a document without fields gets no form.
  if (formMade_) return;
  formMade_ = true;
  // Without the library's default appearance, which would embed a system font.
  PoDoFo::PdfAcroForm* form =
      document_.GetAcroForm(true, PoDoFo::ePdfAcroFormDefaultAppearance_None);
  PoDoFo::PdfDictionary& dictionary = form->GetObject()->GetDictionary();
  PoDoFo::PdfDictionary fonts;
  // The default appearance strings refer to the font by this name, so the name here and in
  // pdfDefaultAppearance must stay the same.
  fonts.AddKey(PoDoFo::PdfName(kPdfFormFontName),
               resources_.fontObject(PdfFace::helvetica)->Reference());
  PoDoFo::PdfDictionary defaults;
  defaults.AddKey(PoDoFo::PdfName("Font"), fonts);
  dictionary.AddKey(PoDoFo::PdfName("DR"), defaults);
  dictionary.AddKey(PoDoFo::PdfName("DA"), PoDoFo::PdfString(pdfDefaultAppearance(0)));
}

void PdfPodofoForm::setAppearance(PoDoFo::PdfField& field, const PdfFieldItem& item) {
  PoDoFo::PdfXObject appearance(
      PoDoFo::PdfRect(0, 0, item.box.width(), item.box.height()), &document_);
  // From here on, names are registered with the appearance, which needs its own resources, and no
  // longer with the page.
  resources_.beginCanvas(&appearance);
  // Tx BMC and EMC mark the part a reader replaces when the value is edited. The flip uses the
  // height of the box, since the appearance has its own origin at the box's corner.
  const std::string stream = "/Tx BMC\nq\n" +
                             pdfContentStream(item.appearance, item.box.height(), resources_) +
                             "Q\nEMC\n";
  appearance.GetContentsForAppending()->GetStream()->Set(
      stream.data(), static_cast<PoDoFo::pdf_long>(stream.size()));
  field.GetWidgetAnnotation()->SetAppearanceStream(&appearance);
  // The field's own string takes precedence over the form's, so typed text keeps the size of this
  // field.
  field.GetFieldObject()->GetDictionary().AddKey(
      PoDoFo::PdfName("DA"), PoDoFo::PdfString(pdfDefaultAppearance(item.field.textSize)));
}

void PdfPodofoForm::addField(PoDoFo::PdfPage* page, double pageHeight, const PdfFieldItem& item) {
  ensureForm();
  const PdfFormField& look = item.field;
  const double width = item.box.width();
  const double height = item.box.height();
  // PDF places a rectangle by its lower left corner: a box from y 100 to 120 on a page 842 high
  // starts at 722.
  const PoDoFo::PdfRect rect(item.box.left(), pageHeight - item.box.bottom(), width, height);
  switch (look.kind) {
    case PdfFormField::Kind::text: {
      PoDoFo::PdfTextField text(page, rect, &document_);
      text.SetFieldName(pdfTextString(look.name));
      text.SetMultiLine(look.multiline);
      if (!look.value.isEmpty()) text.SetText(pdfTextString(look.value));
      setAppearance(text, item);
      tidyPdfWidget(text);
      break;
    }
    case PdfFormField::Kind::checkBox: {
      PoDoFo::PdfCheckBox box(page, rect, &document_);
      box.SetFieldName(pdfTextString(look.name));
      const PoDoFo::PdfRect area(0, 0, width, height);
      PoDoFo::PdfXObject ticked(area, &document_);
      // The tick consists of paths and colours only, so it needs no named resources and no canvas
      // of its own.
      const std::string tick = pdfTickedAppearance(look, width, height);
      ticked.GetContentsForAppending()->GetStream()->Set(
          tick.data(), static_cast<PoDoFo::pdf_long>(tick.size()));
      PoDoFo::PdfXObject unticked(area, &document_);
      box.SetAppearanceChecked(ticked);
      // The unticked look is left empty, so the box drawn on the page shows through.
      box.SetAppearanceUnchecked(unticked);
      box.SetChecked(look.checked);
      tidyPdfWidget(box);
      break;
    }
    case PdfFormField::Kind::comboBox: {
      PoDoFo::PdfComboBox combo(page, rect, &document_);
      combo.SetFieldName(pdfTextString(look.name));
      for (const QString& option : look.options) combo.InsertItem(pdfTextString(option));
      const auto chosen = look.options.indexOf(look.value);
      // The index matches because the options were inserted in the same order. A value that is not
      // among them, or an empty one, selects nothing, and with duplicates the first is taken.
      if (!look.value.isEmpty() && chosen >= 0) combo.SetSelectedItem(static_cast<int>(chosen));
      setAppearance(combo, item);
      tidyPdfWidget(combo);
      break;
    }
  }
}

}  // namespace nolvex
