#pragma once
// The computer's own calendar day, for the dates printed on a report.
#include "platform/date.h"

namespace tallis {

Date LocalToday();

}  // namespace tallis
