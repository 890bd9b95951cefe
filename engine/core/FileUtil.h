#pragma once
// Whole-file reads and crash-safe writes.
#include <string>

namespace engine {

// Reads the file's bytes into `out`. Returns false for a missing file without logging (callers decide
// whether that is an error); logs other read failures.
bool ReadTextFile(const std::string& path, std::string& out);
// Writes `text` to a temporary file beside `path`, syncs it and renames it over `path`, so readers see
// the old file or the new one, never a torn one. Creates the folder. Logs and returns false on failure.
bool WriteTextFileAtomic(const std::string& path, const std::string& text);
// For a file of lines that is only ever appended to: when its last line has no newline (a write cut
// short by a full disk or a kill), cuts that torn line off so the next append starts a line of its
// own. Returns the bytes dropped (0 for a missing, empty or whole file); logs what it drops and any
// failure to drop it.
size_t DropTornLastLine(const std::string& path);

}  // namespace engine
