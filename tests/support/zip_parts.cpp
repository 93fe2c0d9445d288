/*
 * Reads single entries out of zip archives and writes whole archives from name/content pairs with
 * libzip, so tests can look inside written workbooks and build workbooks of their own. MinimalXlsx
 * only assembles the pair list. Passing that list to WriteZip puts it on disk, and ZipPart reads
 * any one entry back. Each function opens and releases its own archive handle, so the calls share
 * no state.
 */
#include "support/zip_parts.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tallis::test {

// Returns the whole uncompressed entry, read in 8 KiB chunks until zip_fread reports zero or an
// error; an empty entry yields an empty string. A missing entry throws instead of returning empty,
// but only after zip_discard has released the archive, which closes it without writing anything.
std::string ZipPart(const std::filesystem::path& path, const std::string& name) {
  int error = 0;
  zip_t* z = zip_open(path.string().c_str(), ZIP_RDONLY, &error);
  if (!z) throw std::runtime_error("not a zip: " + path.string());
  std::string out;
  zip_file_t* f = zip_fopen(z, name.c_str(), 0);
  if (f) {
    char buffer[8192];
    zip_int64_t n;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
      out.append(buffer, static_cast<size_t>(n));
    zip_fclose(f);
  }
  zip_discard(z);
  if (!f) throw std::runtime_error("no part " + name);
  return out;
}

void WriteZip(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& parts) {
  int error = 0;
  zip_t* z = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) throw std::runtime_error("cannot create zip");
  for (const auto& [name, content] : parts) {
    // Each part gets its own heap copy because zip_source_buffer with a last argument of 1 hands
    // the buffer to libzip, which frees it. The extra byte keeps the request above zero for an
    // empty part.
    void* copy = malloc(content.size() + 1);
    memcpy(copy, content.data(), content.size());
    zip_source_t* s = zip_source_buffer(z, copy, content.size(), 1);
    zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
  }
  // Nothing reaches disk before zip_close, so failures in writing the entries only show up here.
  if (zip_close(z) != 0) throw std::runtime_error("cannot write zip");
}

std::vector<std::pair<std::string, std::string>> MinimalXlsx(const std::string& sheetData,
                                                             const std::string& sharedStrings,
                                                             const std::string& styles) {
  std::vector<std::pair<std::string, std::string>> parts = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\"?><Types "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
       "Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
       "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<?xml version=\"1.0\"?><workbook "
       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
       "<sheet name=\"One\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml",
       "<?xml version=\"1.0\"?><worksheet "
       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           sheetData + "</sheetData></worksheet>"},
  };
  // The shared-strings and styles parts are added only for non-empty arguments, while the workbook
  // relationships above always list both targets. Cells with t="s" need sharedStrings to be
  // passed, or they have no strings to refer to.
  if (!sharedStrings.empty())
    parts.push_back({"xl/sharedStrings.xml",
                     "<?xml version=\"1.0\"?><sst "
                     "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                         sharedStrings + "</sst>"});
  if (!styles.empty())
    parts.push_back({"xl/styles.xml",
                     "<?xml version=\"1.0\"?><styleSheet "
                     "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                         styles + "</styleSheet>"});
  return parts;
}

}  // namespace tallis::test
