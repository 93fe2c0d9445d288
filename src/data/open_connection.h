#pragma once
// Kept only while sources/ still opens its connection and record sets through the run's state:
// these are defined in models/company_connection.cpp, whose header is theirs. Remove this file
// once nothing includes it.
#include <memory>
#include <string>

#include "data/connection.h"
#include "data/connection_details.h"
#include "data/query.h"
#include "data/record_set.h"

namespace tallis {

struct AppState;
class Ui;

void OpenConnection(AppState& state, Ui& ui);
void CloseConnection(AppState& state);
std::unique_ptr<RecordSet> OpenRecordSet(AppState& state, Ui& ui, const std::string& sql);

}  // namespace tallis
