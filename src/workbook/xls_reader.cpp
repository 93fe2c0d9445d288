/*
 * Reads .xls workbooks through freexl behind the WorkbookReader interface. The constructor opens
 * the file, refuses workbooks protected by a password or without sheets, and keeps the sheet
 * names. readSheet turns each cell into text and passes every row holding any text to the visitor
 * until the visitor asks to stop.
 */
#include <freexl.h>

#include <algorithm>

#include "workbook/xlsx_reader.h"

namespace tallis {
namespace {

class XlsReader : public WorkbookReader {
 public:
  explicit XlsReader(const std::filesystem::path& path) {
    if (freexl_open(path.c_str(), &handle_) != FREEXL_OK || !handle_) {
      handle_ = nullptr;
      throw WorkbookError("the file is not a readable .xls workbook");
    }
    unsigned int info = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
      // The destructor does not run when the constructor throws, so each failure after the open
      // closes the handle itself.
      freexl_close(handle_);
      handle_ = nullptr;
      throw WorkbookError("the workbook is protected by a password");
    }
    unsigned int count = 0;
    // A failed count leaves count at 0, which ends in the no-worksheets error below.
    freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned int i = 0; i < count; ++i) {
      const char* name = nullptr;
      freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name);
      // A sheet without a readable name is kept as empty text, so sheet numbers still line up.
      names_.push_back(name ? name : "");
    }
    if (names_.empty()) {
      freexl_close(handle_);
      handle_ = nullptr;
      throw WorkbookError("the workbook has no worksheets");
    }
  }
  ~XlsReader() override {
    if (handle_) freexl_close(handle_);
  }
  XlsReader(const XlsReader&) = delete;
  XlsReader& operator=(const XlsReader&) = delete;

  int sheetCount() const override { return static_cast<int>(names_.size()); }
  std::string sheetName(int number) const override {
    return names_.at(static_cast<size_t>(number - 1));
  }

  SheetExtent readSheet(int number, int maxColumns, const RowVisitor& visit) override {
    if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(number - 1)) !=
        FREEXL_OK)
      throw WorkbookError("the worksheet cannot be read");
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK)
      throw WorkbookError("the worksheet cannot be read");
    // Columns past maxColumns are not read, but they still count in the returned extent.
    const int used = std::min<int>(columns, maxColumns);
    // The sheet's own record of its used range.
    const SheetExtent extent{static_cast<long long>(rows), static_cast<int>(columns)};
    // The buffer is reused for every row; entries from used up to maxColumns are never written and
    // stay empty.
    std::vector<std::string> cells(static_cast<size_t>(maxColumns));
    for (unsigned int r = 0; r < rows; ++r) {
      bool any = false;
      for (int c = 0; c < used; ++c) {
        FreeXL_CellValue v;
        std::string& text = cells[static_cast<size_t>(c)];
        text.clear();
        if (freexl_get_cell_value(handle_, r, static_cast<unsigned short>(c), &v) != FREEXL_OK)
          throw WorkbookError("a cell of the worksheet cannot be read");
        // Integers print as digits, other numbers through NumberText, times as freexl's text and
        // dates through DayFirstFromIso; other cells stay empty.
        switch (v.type) {
          case FREEXL_CELL_INT:
            text = std::to_string(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            text = NumberText(v.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_TIME:
            text = v.value.text_value ? v.value.text_value : "";
            break;
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
            text = DayFirstFromIso(v.value.text_value ? v.value.text_value : "");
            break;
          default:
            break;
        }
        if (!text.empty()) any = true;
      }
      // Rows reach the visitor numbered from 1, and rows whose cells all came out empty are
      // skipped; a false from the visitor stops the read with the same extent.
      if (any && !visit(static_cast<long long>(r) + 1, cells)) return extent;
    }
    return extent;
  }

 private:
  const void* handle_ = nullptr;
  std::vector<std::string> names_;
};

}  // namespace

std::unique_ptr<WorkbookReader> OpenXls(const std::filesystem::path& path) {
  return std::make_unique<XlsReader>(path);
}

}  // namespace tallis
