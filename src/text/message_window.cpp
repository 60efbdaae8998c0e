// The message window: one line of dialogue with the prompt arrow.
#include "frame/frame.h"
#include "frame/ids.h"
#include "frame/translation.h"
#include "text/dialogue.h"
#include "text/text.h"

void メッセージウインドゥ出現(GameState& g) {
  clear(g.s.msgbx);
  g.s.msgbx.show(true);
}

void Message(GameState& g, Scene シナリオID, int シナリオ行) {
  // A new row is where a language asked for takes over.
  applyAskedLanguage(g);
  showLine(g, dialogue::row(g, シナリオID, シナリオ行), dialogue::rowContext(シナリオID, シナリオ行));
}

void showLine(GameState& g, std::string_view line, std::string_view key) {
  if (g.hooks.rowShown) g.hooks.rowShown(line, key);
  clear(g.s.msgbx);
  Fprces(g, 0, 0, std::string(line) + "Ｃ5↓", kSlotMessage);
}

void Meser(GameState& g) { clear(g.s.msgbx); }

void メッセージウインドゥ消去(GameState& g) {
  Meser(g);
  g.s.msgbx.show(false);
  画面エフェクト初期(g, kEffectClose);
}
