#pragma once
// The pieces of a save that survives being killed: temporary files beside the target that are
// locked while in use, synced before they replace the target, and cleared away when a save
// before was killed.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/result.h"
#include "platform/temporary_files.h"

namespace tallis {

// True when the name is one of ours for the target: TemporaryNamePrefix (".NAME.tmp-") and eight
// letters or digits.
bool IsTemporaryNameOf(const std::string& name, const std::filesystem::path& target);

// Removes the temporary files of earlier saves of the target that nobody holds any more.
void RemoveStaleTemporaries(const std::filesystem::path& target);

// Writes a new `target` whole before it replaces any file there: `write` fills a locked temporary
// beside it, which is then synced and renamed over the target, and removed when anything fails.
// `what` names the file in messages ("the workbook"). Fails with why not.
Status WriteReplacing(const std::filesystem::path& target, const std::string& what,
                      const std::function<Status(const std::filesystem::path& temporary)>& write);

}  // namespace tallis
