// Setting files: "Speed." (speed class and progress flags) and "fontcfg.txt" (the font).
#include "frame/settings.h"

#include <cmath>
#include <limits>

#include "frame/frame.h"

namespace {

constexpr const char* kGothic = "ＭＳ Ｐゴシック";
constexpr const char* kMincho = "ＭＳ Ｐ明朝";

void setFontstFace(GameState& g) { g.fontstFace = g.fontChoice == 1 ? kGothic : kMincho; }

// The largest whole number not above the field's leading number, kept inside int.
int wholeNumber(std::string_view field) {
  double v = std::floor(platform::leadingNumber(field));
  if (!(v >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(v <= std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(v);
}

int offset(std::string_view field) {
  int v = wholeNumber(field);
  return v < -10 || v > 10 ? 0 : v;
}

}  // namespace

std::string 数値TOデータ(int 変換数値) {
  std::string code;
  code.push_back(char(32 + 変換数値 / 97));
  code.push_back(char(32 + 変換数値 % 97));
  return code;
}

int データTO数値(std::string_view 変換データ) {
  if (変換データ.empty()) return 0;
  const int first = static_cast<unsigned char>(変換データ.front()) - 32;
  const int last = static_cast<unsigned char>(変換データ.back()) - 32;
  return first * 97 + last;
}

void 設定ファイル書き込み(GameState& g) {
  // The old file is replaced in one step, so the player's progress survives a failed write.
  const std::string bytes =
      platform::joinCrLf({数値TOデータ(g.speedClass), 数値TOデータ(g.challengeSeen), 数値TOデータ(g.gameCleared)});
  std::string error = g.platform.folder.writeBytesAtomically("Speed.", bytes);
  if (!error.empty()) g.platform.fatal("The setting file \"Speed\" could not be written: " + error);
}

void フォント設定読み込み(GameState& g) {
  std::optional<std::string> bytes = g.platform.folder.readBytes("fontcfg.txt");
  if (!bytes) throw SettingsReadError("fontcfg.txt cannot be read");
  platform::FieldReader fields(platform::cp932ToUtf8(*bytes));
  auto field = [&]() {
    std::optional<std::string> f = fields.next();
    if (!f) throw SettingsReadError("fontcfg.txt is too short");
    return *f;
  };
  field();
  field();
  g.fontChoice = wholeNumber(field());
  field();
  setFontstFace(g);
  g.fontOffsetX = offset(field());
  field();
  g.fontOffsetY = offset(field());
}

void フォント設定書き込み(GameState& g) {
  const std::vector<std::string> lines = {
      "「霧島兄妹（ダイスパレス編）」文字設定",
      "フォント種類 0\uFF65ミルテ\u30FBＫフォント\u30001\uFF65システム（ゴシック） 2\uFF65システム(明朝体)",
      std::to_string(g.fontChoice),
      "オリジナルフォントＸズレ補正 -10～10",
      std::to_string(g.fontOffsetX),
      "オリジナルフォントＹズレ補正 -10～10",
      std::to_string(g.fontOffsetY),
      "",
      "",
      "このファイルはゲームの設定画面が書き換えます。",
  };
  std::string error = g.platform.folder.writeBytesAtomically("fontcfg.txt", platform::utf8ToCp932(platform::joinCrLf(lines)));
  if (!error.empty()) g.platform.fatal("The setting file \"fontcfg.txt\" could not be written: " + error);
  setFontstFace(g);
}
