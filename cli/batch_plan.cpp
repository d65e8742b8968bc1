#include "cli/batch_plan.h"

#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <system_error>

#include "cli/drawing_folders.h"
#include "cli/file_identity.h"
#include "cli/output_names.h"
#include "cli/run_messages.h"
#include "common/file_names.h"
#include "common/utf8_paths.h"
#include "engine/errors.h"
#include "engine/files/file_access.h"

namespace tubral::cli {
namespace {

namespace fs = std::filesystem;

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// A name that the two-name form would take for its OUTPUT.
bool LooksLikeOutput(const std::string& name) {
  size_t start = ExtensionStart(name);
  if (start == std::string::npos) return false;
  std::string_view extension = std::string_view(name).substr(start);
  std::error_code error;
  return (EqualsIgnoringCase(extension, ".txt") || EqualsIgnoringCase(extension, ".tbr")) &&
         !fs::is_directory(PathOf(name), error);
}

std::string Refused(const std::string& name) { return name + ": " + ErrorText(InOutError(32)); }

// Why the drawing of `item` cannot be read, or empty. A drawing that does
// not exist is left to its run, which says so.
std::string DrawingProblem(const BatchItem& item) {
  // The result list would be written into it.
  if (IsStandardOutputOrError(item.drawing)) return Refused(item.drawing);
  std::error_code error;
  const fs::file_type type = fs::status(PathOf(item.drawing), error).type();
  // A pipe would hold the batch up for as long as nobody writes to it.
  if (type != fs::file_type::regular && type != fs::file_type::not_found &&
      type != fs::file_type::none)
    return item.drawing + ": " + ErrorText(InOutError(5));
  return "";
}

// Decides the fate of each drawing in `items`, in order, until `stopped()`.
void DecideEachDrawing(std::vector<BatchItem>& items, bool overwrite,
                       const std::function<bool()>& stopped) {
  std::set<std::string> drawings;  // the identities of this call's drawings
  for (const BatchItem& item : items) {
    if (IdentityOf(item.drawing)) drawings.insert(OutputKey(item.drawing));
  }
  std::map<std::string, const BatchItem*> outputs;
  for (BatchItem& item : items) {
    if (stopped()) return;
    if (item.fate != BatchItem::Fate::kRun) continue;
    // Before anything looks at them: a look may open the device.
    for (const std::string* name : {&item.drawing, &item.output}) {
      if (item.fate == BatchItem::Fate::kRun && IsDeviceName(*name)) {
        item.fate = BatchItem::Fate::kFailed;
        item.message = *name + ": " + ErrorText(InOutError(3));
      }
    }
    if (item.fate != BatchItem::Fate::kRun) continue;
    const std::string key = OutputKey(item.output);
    auto [first, inserted] = outputs.emplace(key, &item);
    std::error_code error;
    const fs::file_type output_type = fs::symlink_status(PathOf(item.output), error).type();
    const std::string drawing_problem = DrawingProblem(item);
    if (!drawing_problem.empty()) {
      item.fate = BatchItem::Fate::kFailed;
      item.message = drawing_problem;
    } else if (!inserted) {
      item.fate = BatchItem::Fate::kFailed;
      item.message = item.drawing + ": its output " + item.output + " is the output of " +
                     first->second->drawing + " too; nothing written";
    } else if (drawings.count(key) != 0 || IsStandardOutputOrError(item.output)) {
      item.fate = BatchItem::Fate::kFailed;
      item.message = Refused(item.output);
    } else if (error && output_type != fs::file_type::not_found) {
      // Not an output that exists: one that cannot be looked at (a name too
      // long, a folder without search permission).
      item.fate = BatchItem::Fate::kFailed;
      item.message = item.output + ": " + ErrorTextOf(error);
    } else if (!overwrite && output_type != fs::file_type::not_found) {
      item.fate = BatchItem::Fate::kSkip;
      item.message = SkipMessage(item);
    } else {
      item.size = fs::file_size(PathOf(item.drawing), error);
      if (error) item.size = 0;
    }
  }
}

}  // namespace

BatchPlan PlanBatch(const CommandLine& command, const std::function<bool()>& stopped) {
  BatchPlan plan;
  std::error_code error;
  if (!command.output_dir.empty() && !fs::is_directory(PathOf(command.output_dir), error)) {
    plan.usage_error = "--output-dir: '" + command.output_dir + "' is not a folder";
    return plan;
  }
  for (const std::string& name : command.drawings) {
    if (stopped()) return plan;
    if (LooksLikeOutput(name)) {
      plan.usage_error = "with --each every name is a drawing, and '" + name +
                         "' looks like the OUTPUT.txt of the two-name form";
      return plan;
    }
    for (FoundDrawing& found : FindDrawings(name, command.recursive, stopped)) {
      BatchItem item;
      item.drawing = std::move(found.name);
      if (!found.error.empty()) {
        item.fate = found.skipped ? BatchItem::Fate::kSkip : BatchItem::Fate::kFailed;
        item.message = item.drawing + ": " + found.error;
      } else {
        item.output = OutputName(item.drawing, command.output_dir,
                                 ExtensionOf(command.settings.format));
      }
      plan.items.push_back(std::move(item));
    }
  }
  DecideEachDrawing(plan.items, command.overwrite, stopped);
  return plan;
}

std::string SkipMessage(const BatchItem& item) {
  return item.output + ": exists; " + item.drawing + " skipped (--overwrite replaces it)";
}

}  // namespace tubral::cli
