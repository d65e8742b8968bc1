/*
 * Builds hidden temporary names beside batch outputs and clears away those left by ended
 * processes. TemporaryName puts the writing process and job index after kMark; WriterOf reads the
 * process back out of a folder entry, so RemoveAbandonedTemporaries can pass each such regular
 * file with its process to files.RemoveAbandoned. StagedFiles sends every output creation to its
 * one temporary name.
 */
#include "cli/staged_output.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "common/file_names.h"
#include "common/utf8_paths.h"
#include "engine/errors.h"

namespace tubral::cli {
namespace {

constexpr std::string_view kMark = ".tubral-";
// The longest file name most file systems take.
constexpr size_t kMaxFileName = 255;

// The process id in a temporary name ".NAME.tubral-PID-INDEX"; 0 when the
// name is not one.
uint64_t WriterOf(std::string_view name) {
  const size_t mark = name.rfind(kMark);
  if (name.empty() || name[0] != '.' || mark == std::string_view::npos) return 0;
  uint64_t pid = 0;
  bool index_digits = false;
  bool in_index = false;
  for (char c : name.substr(mark + kMark.size())) {
    // The first '-' after a nonzero pid starts the index; any other '-', or one while pid is still
    // 0, falls through to the digit check and rejects the name.
    if (c == '-' && !in_index && pid != 0) {
      in_index = true;
    } else if (c < '0' || c > '9') {
      return 0;
    } else if (in_index) {
      index_digits = true;
    } else if (pid > UINT32_MAX) {
      return 0;
    } else {
      pid = pid * 10 + static_cast<uint64_t>(c - '0');
    }
  }
  // A name with no index digits, such as ".a.tubral-12" or ".a.tubral-12-", is not a temporary.
  return index_digits ? pid : 0;
}

}  // namespace

std::string TemporaryName(const std::string& output, size_t index, uint64_t process) {
  const std::string_view name = FileNamePart(output);
  const std::string folder = output.substr(0, output.size() - name.size());
  const std::string suffix =
      std::string(kMark) + std::to_string(process) + "-" + std::to_string(index);
  // The 1 is the leading dot: with suffix ".tubral-4294967295-12" (21 bytes), 255 - 1 - 21 = 233
  // name bytes may stay; if byte 233 is the second byte of a "ü", keep drops back to 232.
  size_t keep = std::min(name.size(), kMaxFileName - 1 - suffix.size());
  // Never in the middle of a UTF-8 sequence.
  while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
    --keep;
  return folder + "." + std::string(name.substr(0, keep)) + suffix;
}

void RemoveAbandonedTemporaries(const std::vector<std::string>& outputs, BatchFileAccess& files) {
  std::set<std::string> folders;
  for (const std::string& output : outputs) {
    const std::string_view name = FileNamePart(output);
    folders.insert(output.substr(0, output.size() - name.size()));
  }
  for (const std::string& folder : folders) {
    std::error_code error;
    // An output named without a folder lies in the current directory.
    std::filesystem::directory_iterator entries(PathOf(folder.empty() ? "." : folder), error);
    if (error) continue;  // the runs report what is wrong with the folder
    for (const std::filesystem::directory_entry& entry : entries) {
      const std::string name = Utf8Of(entry.path().filename());
      const uint64_t writer = WriterOf(name);
      // symlink_status does not follow links, so a link bearing a temporary's name is never handed
      // on for removal.
      if (writer != 0 && entry.symlink_status(error).type() == std::filesystem::file_type::regular)
        files.RemoveAbandoned(folder + name, writer);
    }
  }
}

std::unique_ptr<InputFile> StagedFiles::OpenInput(const std::string& path) {
  return files_.OpenInput(path);
}

std::unique_ptr<OutputFile> StagedFiles::CreateOutput(const std::string&, const InputFile&) {
  std::unique_ptr<OutputFile> file = files_.CreateNewFile(temporary_);
  // A file already under this name is removed and creation tried once more; if there is still no
  // file, the run fails with EEXIST.
  if (!file && files_.RemoveFile(temporary_)) file = files_.CreateNewFile(temporary_);
  if (!file) throw IoErrorFromErrno(EEXIST);
  created_ = true;
  return file;
}

}  // namespace tubral::cli
