// Words for the player: every failure the game shows is said in Japanese in its error box
// and in English on standard error.
#include "platform/message.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {

Message fileFailure(const Message& what, const std::filesystem::path& file, const Message& why) {
  return {what.english + ": " + file.string() + ": " + why.english,
          what.japanese + "\n" + file.string() + "\n" + why.japanese};
}

namespace {

struct CodePoint {
  std::string_view bytes;
  int columns;
  bool wide;
};

std::vector<CodePoint> codePoints(std::string_view line) {
  std::vector<CodePoint> out;
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    n = std::min(n, line.size() - i);
    // Everything from U+1100 on (three bytes and more) is taken as wide: kana, kanji and
    // full-width forms are, and a little too much room for the rest does no harm.
    const bool wide = n >= 3;
    out.push_back({line.substr(i, n), wide ? 2 : 1, wide});
    i += n;
  }
  return out;
}

void wrapLine(std::string_view line, int columns, std::string& out) {
  const std::vector<CodePoint> cps = codePoints(line);
  std::size_t start = 0;
  while (start < cps.size()) {
    int width = 0;
    std::size_t end = start, lastBreak = start;  // lastBreak: a line may end before it
    for (; end < cps.size() && width + cps[end].columns <= columns; ++end) {
      width += cps[end].columns;
      const CodePoint& cp = cps[end];
      if (cp.bytes == " " || cp.bytes == "/" || cp.wide || (end + 1 < cps.size() && cps[end + 1].wide))
        lastBreak = end + 1;
    }
    if (end < cps.size() && lastBreak > start) end = lastBreak;
    if (end == start) end = start + 1;  // wider than the line: it stands alone
    std::size_t last = end;
    while (last > start && cps[last - 1].bytes == " ") --last;
    for (std::size_t i = start; i < last; ++i) out += cps[i].bytes;
    start = end;
    while (start < cps.size() && cps[start].bytes == " ") ++start;
    if (start < cps.size()) out += '\n';
  }
}

}  // namespace

std::string wrapForBox(const std::string& text, int columns) {
  std::string out;
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = text.find('\n', from);
    wrapLine(std::string_view(text).substr(from, nl == std::string::npos ? std::string::npos : nl - from), columns,
             out);
    if (nl == std::string::npos) break;
    out += '\n';
    from = nl + 1;
  }
  return out;
}

Message fileLayerFailure(const Message& what, const std::string& error) {
  const std::size_t colon = error.rfind(": ");
  if (colon == std::string::npos) return {what.english + ": " + error, what.japanese + "\n" + error};
  const std::string reason = error.substr(colon + 2);
  // The reason is the system's wording of an errno: found again, it is said in Japanese.
  Message why{reason, reason};
  for (int e = 1; e < 200; ++e)
    if (reason == std::strerror(e)) {
      why = systemReason(e);
      break;
    }
  return fileFailure(what, error.substr(0, colon), why);
}

Message systemReason(int error) {
  const std::string english = std::strerror(error);
  const char* japanese = nullptr;
  switch (error) {
    case ENOENT: japanese = "ファイルがありません。"; break;
    case EACCES:
    case EPERM: japanese = "アクセスが許可されていません。"; break;
    case EROFS: japanese = "読み取り専用の場所には書き込めません。"; break;
    case ENOSPC: japanese = "ディスクの空きがありません。"; break;
    case EDQUOT: japanese = "ディスクの割り当てを使い切りました。"; break;
    case EISDIR: japanese = "同じ名前のフォルダーがあります。"; break;
    case ENOTDIR: japanese = "途中のフォルダーがフォルダーではありません。"; break;
    case EIO: japanese = "読み書き中にエラーが起きました。"; break;
    case ENAMETOOLONG: japanese = "パスが長すぎます。"; break;
    default: break;
  }
  return {english, japanese ? std::string(japanese) + "（" + english + "）" : "システムのエラー：" + english};
}

}  // namespace platform
