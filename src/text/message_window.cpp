// The message window: one line of dialogue with the prompt arrow.
#include "frame/frame.h"
#include "frame/ids.h"
#include "text/text.h"

void メッセージウインドゥ出現(GameState& g) {
  clear(g.s.msgbx);
  g.s.msgbx.show(true);
}

void Message(GameState& g, int シナリオID, int シナリオ行) {
  std::string line;
  if (シナリオ行 >= 0 && シナリオ行 < int(g.scenarioText.size()) && シナリオID >= 0 && シナリオID < 15)
    line = g.scenarioText[シナリオ行][シナリオID];
  line += "Ｃ5↓";
  clear(g.s.msgbx);
  Fprces(g, 0, 0, line, kSlotMessage);
}

void Meser(GameState& g) { clear(g.s.msgbx); }

void メッセージウインドゥ消去(GameState& g) {
  Meser(g);
  g.s.msgbx.show(false);
  画面エフェクト初期(g, kEffectClose);
}
