#pragma once
// The report's workbook: started with the report's page setup; what its writer changed, said in
// words.
#include <memory>
#include <string>
#include <vector>

#include "xlsx/workbook_writer.h"

namespace tallis {

// A new report workbook whose sheets print landscape at 80%, one page wide.
std::unique_ptr<WorkbookWriter> NewReportWorkbook();

// The warning that names the texts written changed; empty when none was.
std::string ChangedTextsNote(const std::vector<ChangedText>& changed);
// The note that names the sheet names cut or changed, and what they became; empty when none.
std::string RenamedSheetsNote(const std::vector<RenamedSheet>& renamed);

}  // namespace tallis
