#pragma once
// The sample company file: a franchise of some twenty sites over two financial years.
#include <filesystem>
#include <string>

#include "platform/result.h"

namespace tallis {

inline constexpr const char* kSampleCompanyFileName = "ORVIK.MYO";

struct SampleSize {
  int jobs = 20;          // sites; 0 keeps the sample's own list
  long long records = 0;  // journal records; 0 gives the sample's own daily trading
};

// Writes the company file at `path`, replacing a file there. The same bytes on every run.
Status WriteSampleCompany(const std::filesystem::path& path, const SampleSize& size = {});

}  // namespace tallis
