/*
 * Maps each standard face to its PDF font name through one switch.
 */
#include "utils/export/pdf/layout/PdfStyle.h"

namespace nolvex {

QString pdfFaceName(PdfFace face) {
  switch (face) {
    case PdfFace::helvetica:
      return QStringLiteral("Helvetica");
    case PdfFace::helveticaBold:
      return QStringLiteral("Helvetica-Bold");
    case PdfFace::helveticaOblique:
      return QStringLiteral("Helvetica-Oblique");
    case PdfFace::helveticaBoldOblique:
      return QStringLiteral("Helvetica-BoldOblique");
    case PdfFace::courier:
      return QStringLiteral("Courier");
  }
  // Reached only by a value outside the enum, since the switch covers every face.
  return QStringLiteral("Helvetica");
}

}  // namespace nolvex
