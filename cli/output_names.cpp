#include "cli/output_names.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "cli/file_identity.h"
#include "common/file_names.h"
#include "common/utf8_paths.h"

namespace tubral::cli {
namespace {

// Texts here are put together by appending to one string: GCC 12 warns
// wrongly (-Wrestrict) about the copies of "literal" + string inlined from
// its library, and of assigning a literal.
std::string KeyOf(char kind, const FileIdentity& identity) {
  std::string key(1, kind);
  key += std::to_string(identity.device);
  key += ':';
  key += std::to_string(identity.number);
  return key;
}

}  // namespace

std::string OutputName(std::string_view drawing, std::string_view output_dir,
                       std::string_view extension) {
  if (output_dir.empty()) return ChangeFileExt(drawing, extension);
  return InFolder(output_dir, ChangeFileExt(FileNamePart(drawing), extension));
}

std::string OutputKey(const std::string& output) {
  if (std::optional<FileIdentity> file = IdentityOf(output)) return KeyOf('f', *file);
  const std::string_view name = FileNamePart(output);
  std::string folder = output.substr(0, output.size() - name.size());
  if (folder.empty()) folder.push_back('.');
  if (std::optional<FileIdentity> parent = IdentityOf(folder)) {
    std::string key = KeyOf('d', *parent);
    key += '/';
    key += name;
    return key;
  }
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(PathOf(output), error);
  return "p" + (error ? output : Utf8Of(absolute.lexically_normal()));
}

}  // namespace tubral::cli
