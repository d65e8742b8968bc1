// The names batch mode gives its outputs, and the form names are shown in.
#include "cli/output_names.h"

#include <gtest/gtest.h>

#include <string>

#include "common/file_names.h"

namespace tubral::cli {
namespace {

struct NameCase {
  const char* drawing;
  const char* output_dir;
  const char* output;
};

// The drawing's name with ".TXT", or its file name in the output folder,
// joined with the platform's separator.
TEST(OutputNamesTest, OutputName) {
  const NameCase cases[] = {
      {"plans/site.dxf", "", "plans/site.TXT"},
      {"site", "", "site.TXT"},
#ifdef _WIN32
      {"C:\\Stapel \xC3\x96\\Trasse.dxf", "C:\\out", "C:\\out\\Trasse.TXT"},
      {"C:/Stapel/Trasse.dxf", "C:/out/", "C:\\out\\Trasse.TXT"},
#else
      {"/Stapel \xC3\x96/Trasse.dxf", "/out", "/out/Trasse.TXT"},
      {"/Stapel/Trasse.dxf", "/out/", "/out/Trasse.TXT"},
      // "\" is an ordinary character of a name here.
      {"/x/a\\b.dxf", "/out", "/out/a\\b.TXT"},
#endif
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(OutputName(c.drawing, c.output_dir), c.output) << c.drawing << " in " << c.output_dir;
  }
}

TEST(OutputNamesTest, NativeSeparatorsAndInFolder) {
#ifdef _WIN32
  EXPECT_EQ(NativeSeparators("C:/Stapel \xC3\x96/Trasse.dxf"), "C:\\Stapel \xC3\x96\\Trasse.dxf");
  EXPECT_EQ(InFolder("C:/Stapel", "a.dxf"), "C:\\Stapel\\a.dxf");
  EXPECT_EQ(InFolder("C:\\", "a.dxf"), "C:\\a.dxf");
#else
  EXPECT_EQ(NativeSeparators("/Stapel/a\\b.dxf"), "/Stapel/a\\b.dxf");
  EXPECT_EQ(InFolder("/Stapel", "a.dxf"), "/Stapel/a.dxf");
  EXPECT_EQ(InFolder("/", "a.dxf"), "/a.dxf");
#endif
  EXPECT_EQ(InFolder("", "a.dxf"), "a.dxf");
}

}  // namespace
}  // namespace tubral::cli
