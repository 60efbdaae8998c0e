#include "app/game_texts.h"

#include <set>
#include <utility>

#include "duel/duel.h"
#include "menus/menu_texts.h"
#include "platform/host/window.h"
#include "player_menu/menu.h"
#include "scenario/scenario.h"
#include "text/dialogue.h"
#include "text/text.h"

std::vector<GameText> gameTexts() {
  std::vector<GameText> out;
  const TextRoom window{TextRoom::window, kTextBoxWidth - kLatinIndent};
  for (const Scene scene : kEveryScene) {
    const auto rows = dialogue::scene(scene);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      TextRoom room = window;
      room.arrow = true;
      out.push_back({dialogue::rowContext(scene, int(r)), std::string(rows[r]), room});
    }
  }
  for (const menu_texts::MenuText& t : menu_texts::kAll)
    out.push_back({std::string(t.place), std::string(t.text), t.room ? TextRoom{TextRoom::row, t.room} : window});
  for (const Character who : kEveryCharacter)
    for (Expression face : {kFaceNormal, kFaceGrin, kFaceShocked})
      out.push_back({duelLineContext(who, face), std::string(duelLine(who, face)),
                     TextRoom{TextRoom::row, 388 - 2 * kLatinIndent}});
  std::set<std::string> credits;
  for (const std::string& line : クレジットデータ())
    if (!line.empty() && line != "*" && credits.insert(line).second)
      out.push_back({kStaffRollPlace, line, TextRoom{TextRoom::row, 640}});
  out.push_back({"window caption", platform::kCaption, TextRoom{TextRoom::free}});
  std::set<std::string_view> words;
  for (const player_menu::MenuWord& w : player_menu::menuWords())
    if (words.insert(w.japanese).second)
      out.push_back(
          {std::string(player_menu::kMenuPlace), std::string(w.japanese), TextRoom{TextRoom::row, w.width, w.cell}});
  return out;
}

namespace {

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string note(const TextRoom& room) {
  switch (room.kind) {
    case TextRoom::window: return "The message window: at most four rows of " + std::to_string(room.width) + " pixels.";
    case TextRoom::row:
      return "One row of " + std::to_string(room.width) + " pixels for each item (\"#\" between items)" +
             (room.cell != 32 ? ", in the player's menu's smaller glyphs." : ".");
    case TextRoom::free: break;
  }
  return "";
}

}  // namespace

std::string translationTemplate() {
  std::string out =
      "# The game's texts, keyed by their place, with the Japanese as msgid.\n"
      "# Made by the po-template tool from the game's own tables: do not edit by hand.\n"
      "msgid \"\"\nmsgstr \"\"\n"
      "\"Project-Id-Version: dicepalace 1.0\\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  std::set<std::pair<std::string, std::string>> seen;
  for (const GameText& t : gameTexts()) {
    if (!seen.insert({t.context, t.japanese}).second) continue;
    out += "\n";
    if (const std::string n = note(t.room); !n.empty()) out += "#. " + n + "\n";
    out += "msgctxt " + quoted(t.context) + "\nmsgid " + quoted(t.japanese) + "\nmsgstr \"\"\n";
  }
  return out;
}
