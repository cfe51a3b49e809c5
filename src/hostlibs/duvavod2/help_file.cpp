/*
 * Finds one topic in the help file by scanning its lines: Parse sorts each line into text or a
 * topic start, ReadHelpTopic collects text lines while inside the requested topic, and JoinTrimmed
 * drops the blank lines at both ends. The scan stops at the first topic start after a match, so a
 * later topic with the same number is never reached.
 */
#include "duvavod2/help_file.h"

#include <charconv>
#include <fstream>
#include <vector>

namespace {

constexpr std::string_view kTopicMark = "@topic";

enum class LineKind { Text, TopicStart };

struct ParsedLine {
  LineKind kind = LineKind::Text;
  std::optional<WORD> context;  // for a topic start with a valid number
};

std::string_view TrimSpaces(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// "@topic N". A topic line with a bad number still ends the topic before it.
ParsedLine Parse(std::string_view line) {
  if (line.substr(0, kTopicMark.size()) != kTopicMark) return {};
  std::string_view rest = line.substr(kTopicMark.size());
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') return {};  // "@topics" is text
  rest = TrimSpaces(rest);
  unsigned value = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // A number followed by other text, like "12a", or above 65535 gives a topic start with no
  // context, which no requested context can match.
  if (error != std::errc() || end != rest.data() + rest.size() || value > 0xFFFF)
    return {LineKind::TopicStart, std::nullopt};
  return {LineKind::TopicStart, static_cast<WORD>(value)};
}

bool IsBlank(const std::string& line) { return TrimSpaces(line).empty(); }

std::string JoinTrimmed(const std::vector<std::string>& lines) {
  size_t first = 0, last = lines.size();
  while (first < last && IsBlank(lines[first])) ++first;
  while (last > first && IsBlank(lines[last - 1])) --last;
  std::string text;
  for (size_t i = first; i < last; ++i) {
    if (i > first) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace

std::optional<std::string> ReadHelpTopic(const std::string& path, WORD context) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::string> topicLines;
  bool inTopic = false;
  std::string line;
  while (std::getline(file, line)) {
    // A line ending in CR LF loses its carriage return, so files saved either way parse alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ParsedLine parsed = Parse(line);
    if (parsed.kind == LineKind::TopicStart) {
      if (inTopic) break;
      // A topic start without a valid number never equals a WORD, so it ends any topic before it
      // and collects nothing.
      inTopic = parsed.context == context;
    } else if (inTopic) {
      topicLines.push_back(line);
    }
  }
  // A topic that exists but holds only blank lines gives an empty string, not nullopt.
  if (!inTopic) return std::nullopt;
  return JoinTrimmed(topicLines);
}
