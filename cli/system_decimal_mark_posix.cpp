// The user's locale as Qt reads it, so that the command line and the
// window agree on every locale. Qt comes in through a module loaded here,
// on the first call, so that a run that names its mark never loads it.
#include <dlfcn.h>
#include <unistd.h>

#include <string>

#include "cli/system_decimal_mark.h"
#include "cli/system_locale_module.h"
#include "engine/numbers/decimal_mark.h"

namespace tubral::cli {
namespace {

// The module's path: TUBRAL_LOCALE_MODULE_DIR from the program's own
// folder. Without /proc, the bare name, which the program's run path finds
// (a sanitizer's dlopen does not look there).
std::string ModulePath() {
  char program[4096];
  ssize_t size = readlink("/proc/self/exe", program, sizeof program);
  if (size <= 0 || static_cast<size_t>(size) == sizeof program) return TUBRAL_SYSTEM_LOCALE_MODULE;
  std::string path(program, static_cast<size_t>(size));
  path.resize(path.rfind('/') + 1);
  return path + TUBRAL_LOCALE_MODULE_DIR "/" TUBRAL_SYSTEM_LOCALE_MODULE;
}

}  // namespace

char SystemDecimalMark(char16_t& refused) {
  refused = 0;
  auto fail = [](const char* what) {
    const char* reason = dlerror();
    throw SystemLocaleError(std::string("the decimal mark of the locale is not known (") + what +
                            ": " + (reason != nullptr ? reason : "unknown error") +
                            "); name it with --decimal-mark");
  };
  // Kept loaded: Qt does not expect to be unloaded.
  void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) fail("loading " TUBRAL_SYSTEM_LOCALE_MODULE);
  auto read = reinterpret_cast<TubralSystemDecimalPointFunction>(
      dlsym(module, TUBRAL_SYSTEM_DECIMAL_POINT));
  if (read == nullptr) fail("in " TUBRAL_SYSTEM_LOCALE_MODULE);
  char16_t mark[8];
  int size = read(mark, 8);
  if (size < 0 || size > 8) size = 0;
  bool is_refused = false;
  const char chosen = DecimalMarkOf(std::u16string_view(mark, static_cast<size_t>(size)), &is_refused);
  if (is_refused) refused = mark[0];
  return chosen;
}

}  // namespace tubral::cli
