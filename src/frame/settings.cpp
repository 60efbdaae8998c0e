// Setting files: "Speed." (speed class and progress flags) and "fontcfg.txt" (the font).
#include "frame/settings.h"

#include "frame/frame.h"

namespace {

// Text drawing is given one of these face names: kGothic when fontChoice is kFontGothic, kMincho
// for every other choice.
constexpr const char* kGothic = "ＭＳ Ｐゴシック";
constexpr const char* kMincho = "ＭＳ Ｐ明朝";

void setFontstFace(GameState& g) { g.text.fontstFace = g.settings.fontChoice == kFontGothic ? kGothic : kMincho; }

}  // namespace

// The three values go out as two-character codes, one per line with CRLF, in the order speed
// class, challenge seen, game cleared, which is the order parseSpeedFile reads them back in.
void 設定ファイル書き込み(GameState& g) {
  // The old file is replaced in one step, so the player's progress survives a failed write.
  const std::string bytes =
      platform::joinCrLf({数値TOデータ(number(g.settings.speedClass)), 数値TOデータ(number(g.settings.challengeSeen)),
                          数値TOデータ(number(g.settings.gameCleared))});
  // An empty error string means the write succeeded; any other text is the reason and ends the
  // game through fatal.
  std::string error = g.platform.folder.writeBytesAtomically("Speed.", bytes);
  if (!error.empty())
    g.platform.fatal(platform::fileLayerFailure(
        {"The setting file \"Speed\" could not be written", "設定ファイルを書き込めませんでした。"}, error));
}

// Both failures throw before any field is assigned, so a missing or short file leaves the current
// font settings untouched; the caller decides what happens next.
void フォント設定読み込み(GameState& g) {
  std::optional<std::string> bytes = g.platform.folder.readBytes("fontcfg.txt", kSettingFileLimit);
  if (!bytes) throw SettingsReadError("fontcfg.txt cannot be read");
  std::optional<FontSettings> read = parseFontSettings(*bytes);
  if (!read) throw SettingsReadError("fontcfg.txt is too short");
  g.settings.fontChoice = numbered<FontChoice>(read->choice);
  // Called after fontChoice is set, so the face name follows the choice just read.
  setFontstFace(g);
  g.settings.fontOffsetX = read->offsetX;
  g.settings.fontOffsetY = read->offsetY;
}

void フォント設定書き込み(GameState& g) {
  // Entries 2, 4 and 6 of this list are fields 3, 5 and 7, where parseFontSettings looks for the
  // choice and the two shifts; moving a line breaks the round trip.
  const std::vector<std::string> lines = {
      "「霧島兄妹（ダイスパレス編）」文字設定",
      "フォント種類 0\uFF65ミルテ\u30FBＫフォント\u30001\uFF65システム（ゴシック） 2\uFF65システム(明朝体)",
      std::to_string(number(g.settings.fontChoice)),
      "オリジナルフォントＸズレ補正 -10～10",
      std::to_string(g.settings.fontOffsetX),
      "オリジナルフォントＹズレ補正 -10～10",
      std::to_string(g.settings.fontOffsetY),
      "",
      "",
      "このファイルはゲームの設定画面が書き換えます。",
  };
  // The text is converted to CP932 because parseFontSettings decodes the file from CP932.
  std::string error =
      g.platform.folder.writeBytesAtomically("fontcfg.txt", platform::utf8ToCp932(platform::joinCrLf(lines)));
  if (!error.empty())
    g.platform.fatal(platform::fileLayerFailure(
        {"The setting file \"fontcfg.txt\" could not be written", "文字設定のファイルを書き込めませんでした。"},
        error));
  setFontstFace(g);
}
