#pragma once
// Qt's PDF writer as the headless runner's PDF support.
#include "app/pdf_support.h"

namespace tallis {

PdfSupport QtPdfSupport();

}  // namespace tallis
