// Installed like a program of its system: `cmake --install` into a temporary
// DESTDIR and the Debian package. The installed programs find their shipped
// files from wherever they lie, their manual pages render without warnings,
// and pages and bash completion list exactly the options --help lists.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "support/temp_dir.h"

using fixtures::TempDir;

namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command in `folder`, its output kept in files of `scratch`.
Outcome Shell(const TempDir& scratch, const std::string& folder, const std::string& command) {
  const std::string outPath = scratch.file("out.txt"), errPath = scratch.file("err.txt");
  const std::string line =
      "cd " + Quoted(folder) + " && { " + command + "; } >" + Quoted(outPath) + " 2>" + Quoted(errPath) + " </dev/null";
  int raw = std::system(line.c_str());
  Outcome run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, scratch.readText("out.txt"), scratch.readText("err.txt")};
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

// Every option a text names, such as "--defs" in "--defs PATH" or "--mac=2".
std::set<std::string> OptionsNamed(const std::string& text) {
  static const std::regex option("--[a-z][a-z-]*[a-z]");
  std::set<std::string> options;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  return options;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A section of a rendered manual page: the lines after its heading, up to
// the next heading (a line that does not start with a space).
std::string Section(const std::string& page, const std::string& heading) {
  std::string section;
  bool inside = false;
  for (const std::string& line : Lines(page)) {
    if (!line.empty() && line[0] != ' ') {
      inside = line == heading;
    } else if (inside) {
      section += line + "\n";
    }
  }
  return section;
}

// The report of "Boot Viruses" as the build's programs print it on a pair
// written like the sample, in `folder`.
std::string SampleBootReport(const TempDir& scratch, const std::string& folder) {
  Outcome make = Shell(scratch, folder, Quoted(MKDEFS_BINARY) + " --seed 1 reference.dat reference.inf");
  EXPECT_EQ(make.status, 0) << make.err;
  Outcome report =
      Shell(scratch, folder, Quoted(VIRUSLIST_BINARY) + " --defs reference.dat --info reference.inf --report 3");
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("Display:   Boot Viruses\r\n"), std::string::npos) << report.out;
  return report.out;
}

// Where each installed file belongs, from the prefix.
const char* const kInstalledFiles[] = {
    "bin/viruslist",
    "bin/mkdefs",
    "share/zidivir2/sample.dat",
    "share/zidivir2/sample.inf",
    "share/zidivir2/viruslist.help",
    "share/man/man1/viruslist.1",
    "share/man/man1/mkdefs.1",
    "share/bash-completion/completions/viruslist",
    "share/bash-completion/completions/mkdefs",
};

const char* const kPrograms[] = {"viruslist", "mkdefs"};

// The programs as `cmake --install` puts them under DESTDIR with the prefix
// /usr, and somewhere else to stand: runs start in a folder of their own.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    Outcome install = Shell(scratch_, scratch_.path(),
                            "DESTDIR=" + Quoted(root()) + " " + Quoted(CMAKE_COMMAND) + " --install " +
                                Quoted(BUILD_DIR) + " --prefix /usr");
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    std::filesystem::create_directory(elsewhere());
  }

  std::string root() const { return scratch_.file("root"); }
  std::string prefix() const { return root() + "/usr"; }
  std::string elsewhere() const { return scratch_.file("elsewhere"); }
  std::string program(const std::string& name) const { return prefix() + "/bin/" + name; }

  Outcome run(const std::string& command) { return Shell(scratch_, elsewhere(), command); }

  // What the completion of `program` offers on the words typed, the last
  // being the one completed, typed in `folder`.
  std::vector<std::string> complete(const std::string& program, const std::vector<std::string>& words,
                                    const std::string& folder) {
    // Arguments: the script, the program, the words. The function is the one
    // the script registers for the program, found as bash finds it.
    static const char* const kDriver =
        "source \"$1\" && function=$(complete -p \"$2\" | sed -n 's/.* -F \\([^ ]*\\) .*/\\1/p') && "
        "COMP_WORDS=(\"${@:2}\") && COMP_CWORD=$(($# - 2)) && \"$function\" \"$2\" && "
        "printf '%s\\n' \"${COMPREPLY[@]}\"";
    std::string command = "bash --norc -c " + Quoted(kDriver) + " bash " +
                          Quoted(prefix() + "/share/bash-completion/completions/" + program) + " " + program;
    for (const std::string& word : words) command += " " + Quoted(word);
    Outcome run = Shell(scratch_, folder, command);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> offered = Lines(run.out);
    if (offered.size() == 1 && offered[0].empty()) offered.clear();
    return offered;
  }

  TempDir scratch_;
};

TEST_F(Installed, PutsEachFileInItsPlace) {
  for (const char* file : kInstalledFiles) EXPECT_TRUE(std::filesystem::is_regular_file(prefix() + "/" + file)) << file;
  for (const char* name : kPrograms) EXPECT_EQ(access(program(name).c_str(), X_OK), 0) << name;
}

TEST_F(Installed, ProgramReportsOnItsOwnSamplePair) {
  const std::string expected = SampleBootReport(scratch_, elsewhere());
  Outcome report = run(Quoted(program("viruslist")) + " --report 3");
  EXPECT_EQ(report.status, 0);
  EXPECT_EQ(report.err, "");
  EXPECT_EQ(report.out, expected);
}

TEST_F(Installed, HelpShowsTheShippedText) {
  Outcome help =
      run("printf 'key F1\\nlines 1000\\nkey Esc\\nkey Esc\\n' | " + Quoted(program("viruslist")) + " --script -");
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out.rfind("The Virus List\n\nThe list shows every virus", 0), 0u) << help.out;
}

TEST_F(Installed, VersionsAreTheProjects) {
  for (const char* name : kPrograms) {
    Outcome version = run(Quoted(program(name)) + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string(name) + " " + ZIDIVIR2_VERSION + "\n");
  }
}

// A program copied away from its shipped files says which options it needs.
TEST_F(Installed, ProgramWithoutItsSamplePairNamesTheOptionsToGive) {
  const std::string alone = scratch_.file("alone");
  std::filesystem::create_directories(alone + "/bin");
  std::filesystem::copy_file(program("viruslist"), alone + "/bin/viruslist");
  const std::string lookedIn =
      "viruslist: no sample data files in '" + alone + "/bin' or '" + alone + "/share/zidivir2'; ";
  const struct {
    std::string arguments;
    std::string missing;
  } cases[] = {
      {"", "--defs PATH --info PATH"},
      {" --defs x.dat", "--info PATH"},
      {" --info x.inf", "--defs PATH"},
  };
  for (const auto& c : cases) {
    Outcome run = this->run(Quoted(alone + "/bin/viruslist") + " --report 3" + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err, lookedIn + "name the data files with " + c.missing + "\n") << c.arguments;
  }
}

TEST_F(Installed, ManualPagesRenderWithoutWarnings) {
  for (const char* name : kPrograms) {
    Outcome page =
        run("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l " + Quoted(prefix() + "/share/man/man1/" + name + ".1"));
    EXPECT_EQ(page.status, 0) << name;
    EXPECT_EQ(page.err, "") << name;
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "EXAMPLES"})
      EXPECT_NE(page.out.find("\n" + std::string(section) + "\n"), std::string::npos) << name << " " << section;
  }
}

// Compared against the programs' own --help, so an option added later must
// be added to the page and the completion too.
TEST_F(Installed, ManualPagesListTheOptionsOfHelp) {
  for (const char* name : kPrograms) {
    Outcome help = run(Quoted(program(name)) + " --help");
    ASSERT_EQ(help.status, 0) << name;
    ASSERT_GE(OptionsNamed(help.out).size(), 4u) << help.out;
    Outcome page = run("LC_ALL=C.UTF-8 MANWIDTH=80 man -l " + Quoted(prefix() + "/share/man/man1/" + name + ".1"));
    EXPECT_EQ(OptionsNamed(Section(page.out, "OPTIONS")), OptionsNamed(help.out)) << name;
  }
}

TEST_F(Installed, CompletionOffersTheOptionsOfHelp) {
  for (const char* name : kPrograms) {
    Outcome help = run(Quoted(program(name)) + " --help");
    ASSERT_EQ(help.status, 0) << name;
    std::vector<std::string> offered = complete(name, {"--"}, elsewhere());
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), OptionsNamed(help.out)) << name;
  }
}

TEST_F(Installed, CompletionOffersValuesAndPaths) {
  for (const char* file : {"data1.dat", "data2.inf", "other.txt"}) scratch_.writeText(std::string("files/") + file, "");
  const std::string folder = scratch_.file("files");
  using Words = std::vector<std::string>;
  const struct {
    std::string program;
    Words words;
    Words offered;
  } cases[] = {
      {"viruslist", {"--he"}, {"--help", "--help-file"}},
      {"viruslist", {"--report", "bo"}, {"boot\\ viruses"}},
      {"viruslist", {"--report", "boot\\ v"}, {"boot\\ viruses"}},
      {"viruslist", {"--report", "\"m"}, {"macintosh\\ viruses", "multipartite\\ viruses"}},
      {"viruslist", {"--mac", ""}, {"0", "1", "2"}},
      {"viruslist", {"--defs", "da"}, {"data1.dat", "data2.inf"}},
      {"viruslist", {"--script", "o"}, {"other.txt"}},
      {"viruslist", {"--virus", "da"}, {}},
      {"mkdefs", {"--c"}, {"--count"}},
      {"mkdefs", {"da"}, {"data1.dat", "data2.inf"}},
      {"mkdefs", {"--count", "1"}, {}},
  };
  for (const auto& c : cases) {
    Words offered = complete(c.program, c.words, folder);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, c.offered) << c.program << " " << c.words.front() << " " << c.words.back();
  }
}

// Each category the completion offers is one the program takes.
TEST_F(Installed, CompletedCategoriesAreThePrograms) {
  std::vector<std::string> categories = complete("viruslist", {"--report", ""}, elsewhere());
  ASSERT_EQ(categories.size(), 8u);
  for (std::string category : categories) {
    category.erase(std::remove(category.begin(), category.end(), '\\'), category.end());
    Outcome report = run(Quoted(program("viruslist")) + " --report " + Quoted(category));
    EXPECT_EQ(report.status, 0) << category << ": " << report.err;
  }
  EXPECT_EQ(run(Quoted(program("viruslist")) + " --report 'no such viruses'").status, 2);
}

// The package is built from this build's install rules, looked at with
// dpkg-deb, and its program run where it was unpacked; nothing is installed.
TEST(DebianPackage, HoldsTheInstalledFilesAndItsProgramRuns) {
  TempDir scratch;
  Outcome pack = Shell(scratch, scratch.path(),
                       Quoted(CPACK_COMMAND) + " -G DEB -B " + Quoted(scratch.path()) + " --config " +
                           Quoted(std::string(BUILD_DIR) + "/CPackConfig.cmake"));
  ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
  std::string package;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
    if (entry.path().extension() == ".deb") package = entry.path().string();
  ASSERT_NE(package, "");
  EXPECT_EQ(
      std::filesystem::path(package).filename().string().rfind(std::string("zidivir2_") + ZIDIVIR2_VERSION + "_", 0),
      0u)
      << package;

  Outcome info = Shell(scratch, scratch.path(), "dpkg-deb -I " + Quoted(package));
  ASSERT_EQ(info.status, 0) << info.err;
  for (const char* field : {"Package: zidivir2\n", "Section: utils\n", "Recommends: cups-client\n",
                            "Description: The Virus List of a Windows 3.1 anti-virus product, in a terminal\n"})
    EXPECT_NE(info.out.find(field), std::string::npos) << field << info.out;
  EXPECT_NE(info.out.find(std::string("Version: ") + ZIDIVIR2_VERSION + "\n"), std::string::npos) << info.out;
  std::smatch depends;
  ASSERT_TRUE(std::regex_search(info.out, depends, std::regex("\n Depends: ([^\n]*)\n"))) << info.out;
  for (const char* library : {"libsodium", "libncursesw", "libc6"})
    EXPECT_NE(depends[1].str().find(library), std::string::npos) << library << " in " << depends[1];

  Outcome contents = Shell(scratch, scratch.path(), "dpkg-deb -c " + Quoted(package));
  ASSERT_EQ(contents.status, 0) << contents.err;
  for (const char* file : kInstalledFiles)
    EXPECT_NE(contents.out.find(std::string(" ./usr/") + file + "\n"), std::string::npos) << file;

  const std::string unpacked = scratch.file("unpacked"), elsewhere = scratch.file("elsewhere");
  std::filesystem::create_directory(elsewhere);
  ASSERT_EQ(Shell(scratch, scratch.path(), "dpkg-deb -x " + Quoted(package) + " " + Quoted(unpacked)).status, 0);
  const std::string expected = SampleBootReport(scratch, elsewhere);
  Outcome report = Shell(scratch, elsewhere, Quoted(unpacked + "/usr/bin/viruslist") + " --report 3");
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.out, expected);
}

}  // namespace
