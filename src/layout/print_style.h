#pragma once
// How a report prints, as the layout needs it: the values the settings, the locale and the
// company file give, gathered at the report's entry.
#include <string>

#include "platform/date.h"
#include "platform/locale_format.h"

namespace tallis {

// The paper, the lines of the `Underline` setting, and the rows a page holds at the body font (the
// landscape page length).
struct PrintOptions {
  PaperSize paper = PaperSize::A4;
  int underline = 2;
  int pageLines = 0;
};

struct PrintStyle {
  std::string companyName;  // the company file's own name, over every page
  PrintOptions print;
  int percentDecimals = 0;
  DateOrder dateOrder = DateOrder::DayFirst;
};

}  // namespace tallis
