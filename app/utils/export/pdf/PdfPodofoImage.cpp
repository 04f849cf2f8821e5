/*
 * Makes one image object in the document per call, along one of two paths: JPEG bytes are stored
 * untouched, while other samples are handed to the library as RGB and may bring a second, grey
 * image as their soft mask.
 */
#include "utils/export/pdf/PdfPodofoImage.h"

#include "utils/export/pdf/layout/PdfImageData.h"

namespace nolvex {

std::unique_ptr<PoDoFo::PdfImage> newPdfImage(PoDoFo::PdfMemDocument& document,
                                              const PdfImageData& image) {
  auto made = std::make_unique<PoDoFo::PdfImage>(&document, "Im");
  if (image.encoding == PdfImageData::Encoding::jpeg) {
    made->SetImageColorSpace(image.components == 1 ? PoDoFo::ePdfColorSpace_DeviceGray
                                                   : PoDoFo::ePdfColorSpace_DeviceRGB);
    PoDoFo::PdfMemoryInputStream stream(image.samples.constData(), image.samples.size());
    made->SetImageDataRaw(static_cast<unsigned>(image.pixelWidth),
                          static_cast<unsigned>(image.pixelHeight), 8, &stream);
    // The raw call stores the bytes without naming their coding; without this key a reader would
    // take them for plain samples.
    made->GetObject()->GetDictionary().AddKey(PoDoFo::PdfName("Filter"),
                                              PoDoFo::PdfName("DCTDecode"));
    return made;
  }
  made->SetImageColorSpace(PoDoFo::ePdfColorSpace_DeviceRGB);
  PoDoFo::PdfMemoryInputStream stream(image.samples.constData(), image.samples.size());
  made->SetImageData(static_cast<unsigned>(image.pixelWidth),
                     static_cast<unsigned>(image.pixelHeight), 8, &stream);
  if (!image.alpha.isEmpty()) {
    // The mask has the pixel size of the picture, one byte per pixel. Its image object belongs to
    // the document, so the local wrapper may go.
    PoDoFo::PdfImage mask(&document, "Im");
    mask.SetImageColorSpace(PoDoFo::ePdfColorSpace_DeviceGray);
    PoDoFo::PdfMemoryInputStream alpha(image.alpha.constData(), image.alpha.size());
    mask.SetImageData(static_cast<unsigned>(image.pixelWidth),
                      static_cast<unsigned>(image.pixelHeight), 8, &alpha);
    made->SetImageSoftmask(&mask);
  }
  return made;
}

}  // namespace nolvex
