// Batch outputs appear whole or not at all: each run writes a hidden
// temporary file beside its output, which is renamed over the output only
// when the run ended normally. A run that fails or is stopped removes it.
#ifndef TUBRAL_CLI_STAGED_OUTPUT_H_
#define TUBRAL_CLI_STAGED_OUTPUT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_access.h"

namespace tubral::cli {

/// The temporary name of `output` for the job `index` of the process
/// `process`: ".NAME.tubral-PID-INDEX" in the output's folder, so that no
/// listing of outputs (*.TXT) takes it for one. NAME is cut so that the
/// file's name stays within 255 bytes.
std::string TemporaryName(const std::string& output, size_t index, uint64_t process);

/// Removes, through `files`, the temporary files that processes which have
/// ended (killed, or on a machine that went down) left in the folders of
/// `outputs`.
void RemoveAbandonedTemporaries(const std::vector<std::string>& outputs, BatchFileAccess& files);

/// The files of one batch run, reached through `files`: the drawing as
/// usual; the output, whatever its name, created as the new file
/// `temporary`.
class StagedFiles : public FileAccess {
 public:
  StagedFiles(BatchFileAccess& files, std::string temporary)
      : files_(files), temporary_(std::move(temporary)) {}

  std::unique_ptr<InputFile> OpenInput(const std::string& path) override;
  /// Creates the temporary file (an earlier process with this process's id
  /// left it, if it exists: it is removed first).
  std::unique_ptr<OutputFile> CreateOutput(const std::string& path,
                                           const InputFile& input) override;

  /// Whether CreateOutput created the temporary file.
  bool created() const { return created_; }
  const std::string& temporary() const { return temporary_; }

 private:
  BatchFileAccess& files_;
  std::string temporary_;
  bool created_ = false;
};

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_STAGED_OUTPUT_H_
