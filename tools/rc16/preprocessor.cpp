/*
 * Reads the main script, runs its directives and expands defined names into the single token list
 * the parser reads. Run loads the file and passes it to ProcessFile, which tokenizes it.
 * ProcessFile hands each directive line to RunDirective and each other token to Expand, and a
 * quoted #include re-enters ProcessFile for the header. Definitions persist across files in
 * processing order, so a #define in a header applies to the script lines after its #include.
 * Output tokens accumulate in one vector, which Run hands back.
 */
#include "preprocessor.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace rc16 {

namespace {

// The main script is depth 0, so quoted includes may nest 16 levels. A 17th level fails, which
// also stops a header that includes itself.
constexpr int kMaxIncludeDepth = 16;

// Binary mode passes the bytes to the tokenizer unchanged. The result is false only when the file
// cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  contents = buffer.str();
  return true;
}

class Preprocessor {
 public:
  std::vector<Token> Run(const std::string& scriptPath) {
    std::string source;
    if (!ReadWholeFile(scriptPath, source)) throw ScriptError({scriptPath, 0}, "cannot read the script");
    ProcessFile(source, scriptPath, /*headerOnly=*/false, 0);
    return std::move(out_);
  }

 private:
  void ProcessFile(const std::string& source, const std::string& path, bool headerOnly, int depth) {
    std::vector<Token> tokens = Tokenize(source, path);
    // A directive runs up to, but not including, the next token that starts a line. Its tokens
    // after the '#' become the directive line, and i then jumps past them.
    for (size_t i = 0; i < tokens.size();) {
      const Token& token = tokens[i];
      if (token.kind == TokenKind::Hash) {
        if (!token.startsLine) throw ScriptError(token.place, "'#' must begin a line");
        size_t end = i + 1;
        while (end < tokens.size() && !tokens[end].startsLine) ++end;
        RunDirective(std::vector<Token>(tokens.begin() + i + 1, tokens.begin() + end), token, path, depth);
        i = end;
      } else if (headerOnly) {
        // Included headers are tokenized too, but any token outside a directive in them is an
        // error.
        throw ScriptError(token.place, "an included header may hold only directives such as #define");
      } else {
        Expand(token, token.place);
        ++i;
      }
    }
  }

  void RunDirective(const std::vector<Token>& line, const Token& hash, const std::string& path, int depth) {
    if (line.empty() || line[0].kind != TokenKind::Name) throw ScriptError(hash.place, "directive name expected after '#'");
    const std::string& name = line[0].text;
    if (name == "define") {
      if (line.size() < 2 || line[1].kind != TokenKind::Name)
        throw ScriptError(hash.place, "#define needs a name");
      // The value is the rest of the line, stored unexpanded. It may be empty, in which case the
      // name vanishes from the output. Redefining a name replaces its old value silently.
      defines_[line[1].text] = std::vector<Token>(line.begin() + 2, line.end());
    } else if (name == "undef") {
      if (line.size() != 2 || line[1].kind != TokenKind::Name) throw ScriptError(hash.place, "#undef needs one name");
      // Erasing a name that was never defined does nothing.
      defines_.erase(line[1].text);
    } else if (name == "include") {
      Include(line, hash, path, depth);
    } else if (name == "pragma") {
      // "#pragma once" and the like change nothing here.
    } else {
      throw ScriptError(hash.place, "unsupported directive #" + name);
    }
  }

  void Include(const std::vector<Token>& line, const Token& hash, const std::string& path, int depth) {
    if (line.size() == 2 && line[1].kind == TokenKind::Text) {
      namespace fs = std::filesystem;
      // A quoted name resolves against the including file's directory, so "ids.h" included from
      // dir/app.rc opens dir/ids.h.
      std::string target = (fs::path(path).parent_path() / line[1].text).string();
      if (depth + 1 > kMaxIncludeDepth) throw ScriptError(hash.place, "#include nested too deeply");
      std::string source;
      if (!ReadWholeFile(target, source)) throw ScriptError(hash.place, "cannot read included file \"" + line[1].text + "\"");
      ProcessFile(source, target, /*headerOnly=*/true, depth + 1);
      return;
    }
    // A system header such as <windows.h>: the names it would give are built in.
    if (line.size() == 2 && line[1].kind == TokenKind::HeaderName) return;
    throw ScriptError(hash.place, "#include needs a file name in quotes");
  }

  // Writes a token, replacing a defined name by its value.
  void Expand(const Token& token, const SourcePlace& place) {
    // A value is expanded when the name is used, with the definitions current at that point. Each
    // produced token takes the place of the use, so parse errors point there. expanding_ stops
    // recursion: with #define A B and #define B A, A gives B, whose value A is already being
    // expanded, so A is written as is.
    auto found = token.kind == TokenKind::Name ? defines_.find(token.text) : defines_.end();
    if (found == defines_.end() || expanding_.count(token.text)) {
      Token copy = token;
      copy.place = place;
      out_.push_back(std::move(copy));
      return;
    }
    expanding_.insert(token.text);
    for (const Token& part : found->second) Expand(part, place);
    expanding_.erase(token.text);
  }

  std::map<std::string, std::vector<Token>> defines_;
  std::set<std::string> expanding_;
  std::vector<Token> out_;
};

}  // namespace

std::vector<Token> Preprocess(const std::string& scriptPath) { return Preprocessor().Run(scriptPath); }

}  // namespace rc16
