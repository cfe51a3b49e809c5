// The batch faces of viruslist: reports on standard output, got from the
// library's own dialogs, and the failures a script can rely on.
#include <gtest/gtest.h>

#include "tui_support.h"

using namespace viruslist_test;

namespace {

// The reports' banner row: 69 asterisks.
const std::string kBanner(69, '*');

// The List report expected byte for byte: the five-line banner header, then the Display line, the
// column heading and the items, then two empty lines, all joined with CR LF. The caption is
// centred in 70 columns: "Virus List" is 10 characters, so (70 − 10) / 2 = 30, and 29 spaces put
// it in column 30.
std::string ListReport(const std::string& category, const std::vector<std::string>& items) {
  std::vector<std::string> lines = {kBanner,
                                    "                             Virus List",
                                    kBanner,
                                    "",
                                    "",
                                    "Display:   " + category,
                                    "",
                                    "Virus Name                             Infects",
                                    ""};
  lines.insert(lines.end(), items.begin(), items.end());
  lines.insert(lines.end(), {"", ""});
  return CrLfLines(lines);
}

// Name order, with MacMag under All Viruses at the default Macintosh setting. The word comes from
// the entry: Brain is a boot kind, and the other three are neither boot nor Multipartite, so they
// show Programs.
const std::string kAllViruses = ListReport("All Viruses", {
                                                              "Alma.B                                 Programs",
                                                              "Brain                                  Boot Records",
                                                              "Cascade-1701                           Programs",
                                                              "MacMag                                 Programs",
                                                          });
// Under Boot Viruses the category, not the entry, chooses Boot Records.
const std::string kBootViruses =
    ListReport("Boot Viruses", {"Brain                                  Boot Records"});

// options follows the pair's arguments; report points to the expected standard output.
struct ListCase {
  const char* options;
  const std::string* report;
};

class BatchListReport : public testing::TestWithParam<ListCase> {};

TEST_P(BatchListReport, PrintsTheCategoryShownByTheDialog) {
  KnownPair pair;
  const ProgramRun run = RunViruslist(pair.arguments() + " " + GetParam().options);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, *GetParam().report);
}

// --report takes a category index or its name in any letter case, so 'bOOT vIRUSES' selects index
// 3. With no option and no terminal, All Viruses is printed.
INSTANTIATE_TEST_SUITE_P(Categories, BatchListReport,
                         testing::Values(ListCase{"", &kAllViruses},  // no terminal, no option
                                         ListCase{"--report 0", &kAllViruses},
                                         ListCase{"--report 3", &kBootViruses},
                                         ListCase{"--report 'bOOT vIRUSES'", &kBootViruses}));

TEST(BatchVirusReport, PrintsTheInformationReportWithUtf8Letters) {
  KnownPair pair;
  const ProgramRun run = RunViruslist(pair.arguments() + " --virus alma.b");
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(run.status, 0);
  // "Virus Information" has 17 characters: (70 − 17) / 2 = 26, so 25 spaces. The trailing spaces
  // after the last characteristic are part of the expected line.
  EXPECT_EQ(run.out, CrLfLines({kBanner,
                                "                         Virus Information",
                                kBanner,
                                "",
                                "",
                                "Virus Name:   Alma.B",
                                "Aliases:      Alma, Älmä",
                                "Infects:      .COM and .EXE Files",
                                "Likelihood:   Common",
                                "Length:       1808 bytes",
                                "",
                                "Characteristics",
                                "",
                                "Memory Resident    Yes    Triggered Event No      ",
                                "Size Stealth       No     Encrypting      No",
                                "Full Stealth       No     Polymorphic     No",
                                "",
                                "Comments",
                                "Stays in memory and infects .COM and .EXE files.",
                                ""}));
}

// --mac 0 hides Macintosh viruses only from the list. The report still finds MacMag, with an empty
// Infects, N/A for its length and a single Mac Virus characteristic.
TEST(BatchVirusReport, FindsAMacintoshVirusEvenWhenTheyAreHidden) {
  KnownPair pair;
  const ProgramRun run = RunViruslist(pair.arguments() + " --mac 0 --virus MacMag");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, CrLfLines({kBanner,
                                "                         Virus Information",
                                kBanner,
                                "",
                                "",
                                "Virus Name:   MacMag",
                                "Aliases:      Peace",
                                "Infects:      ",
                                "Likelihood:   Rare",
                                "Length:       N/A",
                                "",
                                "Characteristics",
                                "",
                                "Mac Virus          Yes",
                                "",
                                "Comments",
                                "A Macintosh virus.",
                                ""}));
}

// name becomes the test's suffix through the naming lambda.
struct FailureCase {
  const char* name;
  std::string options;  // after the pair's arguments
  int status;
  std::string error;    // standard error, exactly
};

class BatchFailure : public testing::TestWithParam<FailureCase> {};

// Every failure leaves standard output empty, so a script never receives a partial report.
TEST_P(BatchFailure, ExplainsOnStandardErrorAndPrintsNoReport) {
  KnownPair pair;
  const ProgramRun run = RunViruslist(pair.arguments() + " " + GetParam().options);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, GetParam().error);
  EXPECT_EQ(run.out, "");
}

// Status 1 means the data failed: a damaged pair or an unknown virus. Status 2 is a usage error:
// an unknown category, index 8 beyond the eight categories 0 to 7, or two faces at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchFailure,
    testing::Values(
        // The library's own message box, answered by the batch face.
        FailureCase{"DamagedPair", "--defs /nonexistent/VIRSCAN.DAT", 1,
                    "Unable to view Virus List\n\nVirus List is missing or damaged\n"},
        FailureCase{"UnknownCategory", "--report Trojans", 2,
                    "viruslist: there is no category 'Trojans'; the categories are: All Viruses, Common "
                    "Viruses, Program Viruses, Boot Viruses, Stealth Viruses, Polymorphic Viruses, "
                    "Multipartite Viruses, Macintosh Viruses\n"},
        FailureCase{"CategoryOutOfRange", "--report 8", 2, "viruslist: bad value '8' for option '--report'\n"},
        FailureCase{"UnknownVirus", "--virus Stoned", 1, "viruslist: there is no virus named 'Stoned'\n"},
        FailureCase{"TwoFaces", "--report 1 --virus Brain", 2,
                    "viruslist: --script, --report and --virus exclude each other\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
