#pragma once
// What a reader returns, shown to the user: its failure as a message, its progress in the
// Progress window.
#include "platform/result.h"
#include "sources/read_progress.h"

namespace tallis {

class Ui;

// The failure's own words, under its title, as a stop when it is critical.
void ShowFailure(Ui& ui, const Failure& failure);

// A reader's progress in the Progress window of `ui`, which must outlive it.
ReadProgress ProgressOf(Ui& ui);

}  // namespace tallis
