/*
 * Checks IsDisguisedDeviceName against names that must count and names that must not.
 */
#include "engine/files/device_names.h"

#include <gtest/gtest.h>

namespace tubral {
namespace {

TEST(DeviceNamesTest, DevicesDisguisedAsFilesAreSeenInAnyFolderAndCase) {
  for (const char* name :
       {"nul.txt", "NUL.TXT", "plans/aux.dxf", "C:\\plans\\Con.dxf", "D:prn.txt", "com1.txt",
        "LPT9.a.b", "COM0.txt", "aux.", "nul ", "con .txt", "conin$.txt", "CONOUT$.x",
        "com\xC2\xB9.txt"}) {
    EXPECT_TRUE(IsDisguisedDeviceName(name)) << name;
  }
  // "\\\\.\\COM1" ends in a bare "COM1", the device called by name; ".nul.txt" has an empty base
  // before its first dot.
  for (const char* name : {"NUL", "C:\\dev\\nul", "\\\\.\\COM1", "nulx.txt", "com10.txt",
                           "com.txt", "auxiliary.dxf", "a.nul", ".nul.txt", "nul.txt/plan.dxf",
                           "lpt\xC2\xB4.txt", ""}) {
    EXPECT_FALSE(IsDisguisedDeviceName(name)) << name;
  }
}

}  // namespace
}  // namespace tubral
