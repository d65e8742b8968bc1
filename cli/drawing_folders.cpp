#include "cli/drawing_folders.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "cli/output_names.h"
#include "cli/run_messages.h"
#include "common/file_names.h"
#include "common/utf8_paths.h"
#include "engine/files/file_access.h"

namespace tubral::cli {
namespace {

namespace fs = std::filesystem;

bool IsDrawingName(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view end = name.substr(name.size() - 4);
  return end[0] == '.' && (end[1] | 0x20) == 'd' && (end[2] | 0x20) == 'x' &&
         (end[3] | 0x20) == 'f';
}

// Adds the drawings of the folder `path`, named as `shown`, to `found`.
void AddFolder(const fs::path& path, const std::string& shown, bool recursive,
               const std::function<bool()>& stopped, std::vector<FoundDrawing>& found) {
  std::error_code error;
  fs::directory_iterator entries(path, error);
  if (error) {
    found.push_back({shown, ErrorTextOf(error)});
    return;
  }
  struct Entry {
    std::string name;
    bool folder;
    bool regular;  // a drawing that can be read, or a pipe, a socket, a dangling link
  };
  std::vector<Entry> chosen;
  for (const fs::directory_entry& entry : entries) {
    if (stopped()) return;
    std::string name = Utf8Of(entry.path().filename());
    if (name.empty() || name[0] == '.') continue;
    std::error_code ignored;
    if (entry.is_directory(ignored)) {
      if (recursive && !entry.is_symlink(ignored)) chosen.push_back({name, true, false});
    } else if (IsDrawingName(name)) {
      // A device's name ("aux.dxf" on Windows) is that drawing's error.
      chosen.push_back({name, false, IsDeviceName(name) || entry.is_regular_file(ignored)});
    }
  }
  std::sort(chosen.begin(), chosen.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  for (const Entry& entry : chosen) {
    std::string name = InFolder(shown, entry.name);
    if (entry.folder) {
      AddFolder(path / PathOf(entry.name), name, recursive, stopped, found);
      if (stopped()) return;
    } else if (entry.regular) {
      found.push_back({name, ""});
    } else {
      found.push_back({name, "not a regular file; skipped", true});
    }
  }
}

}  // namespace

std::vector<FoundDrawing> FindDrawings(const std::string& name, bool recursive,
                                       const std::function<bool()>& stopped) {
  // Shown with the platform's separators, as the names found in a folder
  // are joined to it ("C:\Stapel\plan.dxf", not "C:/Stapel\plan.dxf").
  const std::string shown = NativeSeparators(name);
  std::error_code error;
  if (!fs::is_directory(PathOf(name), error)) return {{shown, ""}};
  std::vector<FoundDrawing> found;
  AddFolder(PathOf(name), shown, recursive, stopped, found);
  if (found.empty() && !stopped()) found.push_back({shown, "no drawings (*.dxf) in this folder"});
  return found;
}

}  // namespace tubral::cli
