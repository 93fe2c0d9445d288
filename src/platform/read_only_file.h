#pragma once
// Opening a file the program only reads (a workbook): regular files only, without ever blocking on
// a pipe or a device, as a C runtime descriptor that libraries can take over.
#include <filesystem>
#include <string>

namespace tallis {

enum class OpenFailure { None, CannotOpen, NotRegularFile };

struct OpenedFile {
  int descriptor = -1;  // owned by the caller (CloseDescriptor) unless handed to a library
  OpenFailure failure = OpenFailure::None;
  int errorNumber = 0;  // the system's, where it gives one
  std::string error;    // why it could not be opened
};

OpenedFile OpenRegularFileForReading(const std::filesystem::path& file);

// Reads up to `size` bytes at `offset` without moving the file position: the count read, 0 at the
// end, -1 on an error.
long long ReadAt(int descriptor, unsigned long long offset, void* buffer, unsigned long size);

void CloseDescriptor(int descriptor);

// A name by which a library that opens files by name (FreeXL) reaches the open file: the file
// itself, never another one put in its place since it was opened, where the system allows.
std::string NameOfOpenFile(int descriptor, const std::filesystem::path& file);

}  // namespace tallis
