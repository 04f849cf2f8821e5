#include "utils/export/pdf/PdfPodofoFields.h"

#include <algorithm>

#include "utils/export/pdf/PdfContentStream.h"
#include "utils/export/pdf/PdfPodofoResources.h"
#include "utils/export/pdf/layout/PdfFontMetrics.h"
#include "utils/export/pdf/layout/PdfTextLayout.h"

namespace nolvex {
namespace {

// The name typed answers use in the form's default resources.
constexpr const char* kPdfFormFontName = "Helv";
// The room a reader leaves between a field's edge and its text.
constexpr double kPdfFieldTextInset = 2;

// A text string of the file: plain when it is printable ASCII, UTF-16 otherwise.
PoDoFo::PdfString pdfTextString(const QString& text) {
  const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar character) {
    return character.unicode() >= 0x20 && character.unicode() < 0x7F;
  });
  if (ascii) return PoDoFo::PdfString(text.toLatin1().toStdString());
  const QByteArray utf8 = text.toUtf8();
  return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData()));
}

std::string pdfDefaultAppearance(double textSize) {
  std::string appearance = "/";
  appearance += kPdfFormFontName;
  appearance += ' ';
  appendPdfNumber(appearance, textSize);
  appearance += " Tf 0 g";
  return appearance;
}

void appendPdfAppearanceColor(std::string& stream, const PdfRgb& rgb, const char* op) {
  appendPdfNumber(stream, rgb.red / 255.0, 4);
  stream += ' ';
  appendPdfNumber(stream, rgb.green / 255.0, 4);
  stream += ' ';
  appendPdfNumber(stream, rgb.blue / 255.0, 4);
  stream += ' ';
  stream += op;
  stream += '\n';
}

// What a field shows before a reader redraws it: its text in Helvetica, one line or wrapped.
std::string pdfTextAppearance(const PdfFormField& field, double width, double height) {
  std::string stream = "/Tx BMC\nq\n";
  const QString value = field.kind == PdfFormField::Kind::checkBox ? QString() : field.value;
  if (!value.isEmpty()) {
    const PdfTextStyle style{PdfFace::helvetica, field.textSize};
    PdfParagraph paragraph = PdfParagraph::of(value, style);
    if (!field.multiline) paragraph.maxLines = 1;
    const std::vector<PdfTextLine> lines =
        breakPdfParagraph(paragraph, std::max(0.0, width - 2 * kPdfFieldTextInset));
    double baseline = field.multiline ? height - kPdfFieldTextInset - pdfLineAscent(field.textSize)
                                      : (height - field.textSize * 0.72) / 2;
    stream += "BT\n/";
    stream += kPdfFormFontName;
    stream += ' ';
    appendPdfNumber(stream, field.textSize);
    stream += " Tf\n0 g\n";
    for (const PdfTextLine& line : lines) {
      stream += "1 0 0 1 ";
      appendPdfNumber(stream, kPdfFieldTextInset);
      stream += ' ';
      appendPdfNumber(stream, baseline);
      stream += " Tm\n(";
      for (const PdfTextFragment& fragment : line.fragments) {
        for (const QChar character : fragment.text) {
          const char byte = static_cast<char>(character.unicode() & 0xFF);
          if (byte == '(' || byte == ')' || byte == '\\') stream += '\\';
          stream += byte;
        }
      }
      stream += ") Tj\n";
      baseline -= pdfLineHeight(field.textSize);
    }
    stream += "ET\n";
  }
  stream += "Q\nEMC\n";
  return stream;
}

// The look of a ticked box: the fill and a tick.
std::string pdfTickedAppearance(const PdfFormField& field, double width, double height) {
  std::string stream;
  const auto point = [&](double x, double y, const char* op) {
    appendPdfNumber(stream, x);
    stream += ' ';
    appendPdfNumber(stream, y);
    stream += ' ';
    stream += op;
    stream += '\n';
  };
  appendPdfAppearanceColor(stream, field.checkedFill, "rg");
  stream += "0 0 ";
  appendPdfNumber(stream, width);
  stream += ' ';
  appendPdfNumber(stream, height);
  stream += " re f\n";
  appendPdfAppearanceColor(stream, field.tickColor, "RG");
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
  PoDoFo::PdfArray border;
  for (int i = 0; i < 3; ++i)
    border.push_back(PoDoFo::PdfVariant(static_cast<PoDoFo::pdf_int64>(0)));
  dictionary.AddKey(PoDoFo::PdfName("Border"), border);
}

}  // namespace

PdfPodofoForm::PdfPodofoForm(PoDoFo::PdfMemDocument& document, PdfPodofoResources& resources)
    : document_(document), resources_(resources) {}

void PdfPodofoForm::ensureForm() {
  if (formMade_) return;
  formMade_ = true;
  // Without the library's default appearance, which would embed a system font.
  PoDoFo::PdfAcroForm* form =
      document_.GetAcroForm(true, PoDoFo::ePdfAcroFormDefaultAppearance_None);
  PoDoFo::PdfDictionary& dictionary = form->GetObject()->GetDictionary();
  PoDoFo::PdfDictionary fonts;
  fonts.AddKey(PoDoFo::PdfName(kPdfFormFontName),
               resources_.fontObject(PdfFace::helvetica)->Reference());
  PoDoFo::PdfDictionary defaults;
  defaults.AddKey(PoDoFo::PdfName("Font"), fonts);
  dictionary.AddKey(PoDoFo::PdfName("DR"), defaults);
  dictionary.AddKey(PoDoFo::PdfName("DA"), PoDoFo::PdfString(pdfDefaultAppearance(0)));
}

void PdfPodofoForm::setAppearance(PoDoFo::PdfField& field, const PdfFormField& look, double width,
                                  double height) {
  PoDoFo::PdfXObject appearance(PoDoFo::PdfRect(0, 0, width, height), &document_);
  appearance.AddResource(PoDoFo::PdfName(kPdfFormFontName),
                         resources_.fontObject(PdfFace::helvetica)->Reference(),
                         PoDoFo::PdfName("Font"));
  const std::string stream = pdfTextAppearance(look, width, height);
  appearance.GetContentsForAppending()->GetStream()->Set(
      stream.data(), static_cast<PoDoFo::pdf_long>(stream.size()));
  field.GetWidgetAnnotation()->SetAppearanceStream(&appearance);
  field.GetFieldObject()->GetDictionary().AddKey(
      PoDoFo::PdfName("DA"), PoDoFo::PdfString(pdfDefaultAppearance(look.textSize)));
}

void PdfPodofoForm::addField(PoDoFo::PdfPage* page, double pageHeight, const PdfFieldItem& item) {
  ensureForm();
  const PdfFormField& look = item.field;
  const double width = item.box.width();
  const double height = item.box.height();
  const PoDoFo::PdfRect rect(item.box.left(), pageHeight - item.box.bottom(), width, height);
  switch (look.kind) {
    case PdfFormField::Kind::text: {
      PoDoFo::PdfTextField text(page, rect, &document_);
      text.SetFieldName(pdfTextString(look.name));
      text.SetMultiLine(look.multiline);
      if (!look.value.isEmpty()) text.SetText(pdfTextString(look.value));
      setAppearance(text, look, width, height);
      tidyPdfWidget(text);
      break;
    }
    case PdfFormField::Kind::checkBox: {
      PoDoFo::PdfCheckBox box(page, rect, &document_);
      box.SetFieldName(pdfTextString(look.name));
      const PoDoFo::PdfRect area(0, 0, width, height);
      PoDoFo::PdfXObject ticked(area, &document_);
      const std::string tick = pdfTickedAppearance(look, width, height);
      ticked.GetContentsForAppending()->GetStream()->Set(
          tick.data(), static_cast<PoDoFo::pdf_long>(tick.size()));
      PoDoFo::PdfXObject unticked(area, &document_);
      box.SetAppearanceChecked(ticked);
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
      PdfFormField shown = look;
      if (!look.value.isEmpty() && chosen >= 0) {
        combo.SetSelectedItem(static_cast<int>(chosen));
      } else {
        shown.value.clear();
      }
      setAppearance(combo, shown, width, height);
      tidyPdfWidget(combo);
      break;
    }
  }
}

}  // namespace nolvex
