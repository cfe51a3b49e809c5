/*
 * Checks the loaded module as a whole. LibraryInstance must hold the handle that LoadLibrary
 * returned. Loading pulls in four host libraries, and FreeLibrary unloads them again. The export
 * table must map each ordinal to its name and residence, and lookup by name and by ordinal must
 * give the same code pointer. The LoadedLibrary fixture registers and loads ZIDIVIR2 in SetUp and
 * frees it in TearDown unless the handle is below 32.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../src/zidivir2/frame/instance.h"
#include "frame_loaded_library.h"

namespace {

using FrameModule = LoadedLibrary;

// These libraries must be present whenever ZIDIVIR2 is loaded and gone once it is freed.
const char* const kHostLibraries[] = {"ZAZEVOR2", "RUZIDU2", "DUVAVOD2", "DODORED2"};

TEST_F(FrameModule, LoadingRecordsTheInstanceAndLoadsTheHostLibraries) {
  EXPECT_EQ(LibraryInstance(), instance);
  EXPECT_EQ(GetModuleHandle(FarText("ZIDIVIR2")), instance);
  for (const char* host : kHostLibraries) EXPECT_NE(GetModuleHandle(FarText(host)), 0) << host;

  char path[260] = {};
  MappedBuffer buffer(path, sizeof path);
  // GetModuleFileName returns the number of characters copied. Zero would mean no path, so the
  // suffix check would be meaningless.
  ASSERT_GT(GetModuleFileName(instance, buffer, sizeof path), 0);
  EXPECT_TRUE(std::string(path).ends_with("ZIDIVIR2.DLL")) << path;
}

TEST_F(FrameModule, FreeLibraryUnloadsAndALaterLoadStartsAfresh) {
  // The handle is reloaded below, so TearDown frees that second load rather than this freed one.
  FreeLibrary(instance);
  EXPECT_EQ(GetModuleHandle(FarText("ZIDIVIR2")), 0);
  for (const char* host : kHostLibraries) EXPECT_EQ(GetModuleHandle(FarText(host)), 0) << host;

  // Loading by the lower-case file name must succeed, and LibraryInstance must then report the new
  // handle.
  instance = LoadLibrary(FarText("zidivir2.dll"));
  ASSERT_GE(instance, 32);
  EXPECT_EQ(LibraryInstance(), instance);
}

TEST_F(FrameModule, FrameExportsAnswerThroughTheirCodePointers) {
  // Per the table below, ordinal 1 is WEP and ordinal 21 is ___EXPORTEDSTUB. Each export is called
  // once by ordinal and once by name: WEP answers 1 and the stub answers 0.
  EXPECT_EQ(CallProc<INT(INT)>(GetProcAddress(instance, MAKEINTRESOURCE(1)), 0), 1);
  EXPECT_EQ(CallProc<INT(INT)>(GetProcAddress(instance, FarText("WEP")), 0), 1);
  EXPECT_EQ(CallProc<INT()>(GetProcAddress(instance, MAKEINTRESOURCE(21))), 0);
  EXPECT_EQ(CallProc<INT()>(GetProcAddress(instance, FarText("___EXPORTEDSTUB"))), 0);
}

TEST_F(FrameModule, UnknownExportsAreNotFound) {
  EXPECT_FALSE(GetProcAddress(instance, FarText("NOSUCHEXPORT")));
  EXPECT_FALSE(GetProcAddress(instance, FarText("wep")));  // names are exact
  // Ordinals 0 and 41 lie just outside the table's range of 1 to 40.
  EXPECT_FALSE(GetProcAddress(instance, MAKEINTRESOURCE(0)));
  EXPECT_FALSE(GetProcAddress(instance, MAKEINTRESOURCE(41)));
}

struct ExportRow {
  WORD ordinal;
  const char* name;
  // This is the residence flag of the export entry as Win16FindExport reports it. In the table
  // only ordinals 2 to 6 are not resident.
  bool resident;
};

constexpr ExportRow kExportTable[] = {
    {1, "WEP", true},
    {2, "VIRUSLIST", false},
    {3, "SETTAB", false},
    {4, "BUILDPRINTHEADER", false},
    {5, "BUILDRESTOFVIRUSINFO", false},
    {6, "ADDVAVUVEZ", false},
    {7, "VIRUSDEL", true},
    {8, "STR4_LENGTH", true},
    {9, "LP_FREE", true},
    {10, "READVIRUSLIST", true},
    {11, "INDEX_FREE", true},
    {12, "BUILDVIRUSLISTINFO", true},
    {13, "FILLVIRUSLISTBOX", true},
    {14, "VIRUSSCANDATFILEREAD", true},
    {15, "BUILDVIRUSINFO", true},
    {16, "VIRUSDELPROC", true},
    {17, "SCN4_DELETE", true},
    {18, "QOR_GETPTR", true},
    {19, "QOR_FREEPTR", true},
    {20, "VIRUSSCANDATFILEWRITE", true},
    {21, "___EXPORTEDSTUB", true},
    {22, "VIRUSCOMPARE", true},
    {23, "SORTVIRUSLIST", true},
    {24, "VIRUSINFO", true},
    {25, "ADDQ30", true},
    {26, "BUILDVIRUSINFOFORPRINTING", true},
    {27, "ERRORHANDLER", true},
    {28, "VIRUSSCANDATFILEGETCOMMENT", true},
    {29, "QOR_ALLOCPTR", true},
    {30, "FIL4_READ", true},
    {31, "VIRUSLISTPROC", true},
    {32, "VIRUSINFOPROC", true},
    {33, "FIL4_WRITE", true},
    {34, "BUILDVIRUSLISTFORPRINTING", true},
    {35, "VIRUSSWAP", true},
    {36, "LP_SET", true},
    {37, "LP_GET", true},
    {38, "FIL4_SEEK", true},
    {39, "INDEX_GET", true},
    {40, "INDEX_SET", true},
};

TEST_F(FrameModule, EveryExportHasItsOrdinalNameAndResidence) {
  for (const ExportRow& row : kExportTable) {
    SCOPED_TRACE(row.name);
    const Win16Export* entry = Win16FindExport(instance, row.ordinal);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->name, row.name);
    EXPECT_EQ(entry->resident, row.resident);
    FARPROC byName = GetProcAddress(instance, FarText(row.name));
    ASSERT_TRUE(byName);
    // A name lookup that found a different entry point than the ordinal lookup would fail here.
    EXPECT_EQ(byName, GetProcAddress(instance, MAKEINTRESOURCE(row.ordinal)));
  }
}

}  // namespace
