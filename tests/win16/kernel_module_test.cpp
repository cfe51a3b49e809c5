/*
 * Registers two in-process modules and drives them through LoadLibrary, FreeLibrary,
 * GetProcAddress and the CallProc helpers. KTEST carries a load routine, a WEP and two exports;
 * KUSER imports KTEST. The file-level counters record how often each routine ran, and g_refuseLoad
 * makes the load routine fail. Each test must free every instance it loads, because the registered
 * modules and their reference counts last across tests.
 */
#include <gtest/gtest.h>

#include "win16/runtime.h"
#include "win16/windows.h"

namespace {

// SetUp resets these before each test, so each test sees only the calls it made itself.
int g_loads = 0;
int g_weps = 0;
bool g_refuseLoad = false;

int TestLibMain(HINSTANCE, WORD, WORD, LPSTR) {
  ++g_loads;
  return g_refuseLoad ? 0 : 1;
}
int TestWep(int) {
  ++g_weps;
  return 1;
}
WORD TESTADD(WORD a, WORD b) { return static_cast<WORD>(a + b); }
INT TESTNEG(INT a) { return static_cast<INT>(-a); }

const Win16Export kExports[] = {
    WIN16_EXPORT(1, TESTADD, true),
    WIN16_EXPORT(7, TESTNEG, false),
};

// SetUp runs once per test, but the guard registers each module only once per process.
void RegisterTestModules() {
  static bool done = false;
  if (done) return;
  done = true;
  Win16RegisterModule({"KTEST", "KTEST.DLL", 256, TestLibMain, TestWep, kExports, 2, nullptr, nullptr});
  static const char* const imports[] = {"KTEST", nullptr};
  Win16RegisterModule({"KUSER", "KUSER.DLL", 0, nullptr, nullptr, nullptr, 0, nullptr, imports});
}

class Modules : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestModules();
    g_loads = g_weps = 0;
    g_refuseLoad = false;
  }
};

TEST_F(Modules, LoadRunsTheLoadRoutineOnceAndFreeRunsWep) {
  // A full path in lower case and the bare module name resolve to the same instance, and the load
  // routine runs only for the first load.
  HINSTANCE a = LoadLibrary(FarText("c:\\apps\\ktest.dll"));
  ASSERT_GE(a, 32);
  HINSTANCE b = LoadLibrary(FarText("KTEST"));
  EXPECT_EQ(a, b);
  EXPECT_EQ(g_loads, 1);
  // The first free only drops the count from 2 to 1. WEP runs only when the last reference goes.
  FreeLibrary(b);
  EXPECT_EQ(g_weps, 0);
  FreeLibrary(a);
  EXPECT_EQ(g_weps, 1);
}

TEST_F(Modules, ImportsAreLoadedFirstAndFreedAfter) {
  // Loading KUSER pulls in its import KTEST first, and freeing KUSER frees KTEST as well.
  HINSTANCE user = LoadLibrary(FarText("KUSER"));
  ASSERT_GE(user, 32);
  EXPECT_EQ(g_loads, 1);
  EXPECT_NE(GetModuleHandle(FarText("KTEST")), 0);
  FreeLibrary(user);
  EXPECT_EQ(g_weps, 1);
  EXPECT_EQ(GetModuleHandle(FarText("KTEST")), 0);
}

TEST_F(Modules, LoadFailures) {
  // A name that is not registered returns 2. Any return below 32 is an error code, not an
  // instance.
  EXPECT_EQ(LoadLibrary(FarText("NOSUCH")), 2);
  g_refuseLoad = true;
  // A load routine that returns 0 leaves the module unloaded, and its WEP never runs.
  EXPECT_LT(LoadLibrary(FarText("KTEST")), 32);
  EXPECT_EQ(GetModuleHandle(FarText("KTEST")), 0);
  EXPECT_EQ(g_weps, 0);
}

TEST_F(Modules, ProcAddressesByNameAndOrdinalCallTheExport) {
  HINSTANCE inst = LoadLibrary(FarText("KTEST"));
  FARPROC byName = GetProcAddress(inst, FarText("TESTADD"));
  // Ordinals 1 and 7 are the numbers given in kExports. Ordinal 2 exists in no entry, so it yields
  // no address.
  FARPROC byOrdinal = GetProcAddress(inst, MAKEINTRESOURCE(1));
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName, byOrdinal);
  EXPECT_EQ((CallProc<WORD(WORD, WORD)>(byName, WORD{40}, WORD{2})), 42);
  // Each address reaches its own export, whichever way it was asked for.
  FARPROC negByOrdinal = GetProcAddress(inst, MAKEINTRESOURCE(7));
  EXPECT_EQ(negByOrdinal, GetProcAddress(inst, FarText("TESTNEG")));
  EXPECT_EQ(CallProc<INT(INT)>(negByOrdinal, INT{5}), -5);
  EXPECT_FALSE(GetProcAddress(inst, FarText("NOPE")));
  EXPECT_FALSE(GetProcAddress(inst, MAKEINTRESOURCE(2)));
  const Win16Export* neg = Win16FindExport(inst, 7);
  ASSERT_NE(neg, nullptr);
  EXPECT_FALSE(neg->resident);

  // A thunk has a different address from the export but still calls it.
  FARPROC thunk = MakeProcInstance(byName, inst);
  EXPECT_NE(thunk, byName);
  EXPECT_EQ((CallProc<WORD(WORD, WORD)>(thunk, WORD{1}, WORD{2})), 3);
  FreeProcInstance(thunk);
  FreeLibrary(inst);
}

using ModulesDeathTest = Modules;

TEST_F(ModulesDeathTest, BadCallsStopWithADiagnostic) {
  HINSTANCE inst = LoadLibrary(FarText("KTEST"));
  FARPROC neg = GetProcAddress(inst, FarText("TESTNEG"));
  // CallProc checks the requested signature against the export and stops with the export's name
  // when they differ.
  EXPECT_DEATH((CallProc<WORD(WORD, WORD)>(neg, WORD{1}, WORD{2})), "TESTNEG with the wrong signature");
  EXPECT_DEATH(CallProc<INT(INT)>(GetProcAddress(inst, MAKEINTRESOURCE(1)), INT{1}),
               "TESTADD with the wrong signature");
  FARPROC thunk = MakeProcInstance(neg, inst);
  FreeProcInstance(thunk);
  EXPECT_DEATH(CallProc<INT(INT)>(thunk, INT{1}), "freed procedure instance");
  EXPECT_DEATH(CallProc<INT(INT)>(FARPROC(0x12340001), INT{1}), "invalid code pointer");
  FreeLibrary(inst);
}

TEST_F(Modules, ModuleFileNameLiesInTheModuleDirectory) {
  HINSTANCE inst = LoadLibrary(FarText("KTEST"));
  char path[300];
  MappedBuffer buffer(path, sizeof path);
  // The file name is built from ModuleDirectory and the file name KTEST.DLL that was registered,
  // then converted to ANSI.
  int n = GetModuleFileName(inst, buffer, sizeof path);
  EXPECT_GT(n, 0);
  EXPECT_EQ(FarString(buffer), win16::text::Utf8ToAnsi(win16::ModuleDirectory() + "/KTEST.DLL"));
  FreeLibrary(inst);
}

}  // namespace
