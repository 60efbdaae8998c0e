// The story events and the screen transitions: one table of steps each, run by the step engine.
#pragma once
#include "scenario/steps.h"

// Hand-overs that several tables end in (scenario/transitions.cpp).
// The transition into the main menu.
void toMenu(GameState& g);
// Rule selection with the story's duelists: the brother against the master, whom the
// computer plays. It opens over whatever picture stands.
void toStoryRules(GameState& g);

// Story events, one step per tick in the event mode.
// kEventNotice: the notice screen, until a key or five seconds.
const steps::Sequence& イベント_著作権();
// kEventTitle: the title screen, until a key; then to the main menu.
const steps::Sequence& イベント_タイトル();
// kEventOpening: the opening story (the opening's scene); then the challenge.
const steps::Sequence& イベント_オープニング();
// kEventChallenge: the challenge up to the choice between the duel and a forfeit (the
// challenge's scene).
const steps::Sequence& イベント_対決前1();
// kEventAccept: the duel accepted, its stakes and rules (the challenge's scene); then rule
// selection.
const steps::Sequence& イベント_勝負する();
// kEventForfeit: the forfeit and the long way home (the loss's scene); then the main menu.
const steps::Sequence& イベント_棄権する();
// kEventDefeat: the brother's defeat in the story duel (the loss's scene); then the main menu.
const steps::Sequence& イベント_悠斗敗北();
// kEventVictory: the brother's victory (the victory's scene), long under the double rule; then
// the menu or the staff roll.
const steps::Sequence& イベント_悠斗勝利();
// kEventSpoilerGuard: the spoiler guard that stands before the staff roll until the game is cleared.
const steps::Sequence& イベント_ネタバレ防止();

// Transitions, one step per tick in the transition mode.
// kTransitionDuelOver: the duel screen closes; then the ending or the menu (ゲーム終了).
const steps::Sequence& ゲーム終了前切り替え();
// kTransitionToMenu: into the main menu, with its music and picture.
const steps::Sequence& メニュー画面前切り替え();
// kTransitionFromMenu: out of the main menu, to the mode chosen there.
const steps::Sequence& メニュー画面後切り替え();
// kTransitionToStaffRoll: into the staff roll.
const steps::Sequence& スタッフ前切り替え();
// kTransitionToCharacters: into character selection for the versus modes.
const steps::Sequence& VS画面前切り替え();
// kTransitionFromStaffRoll: out of the staff roll, back to the main menu.
const steps::Sequence& スタッフ後切り替え();
// kTransitionStoryDuel: the story's duel without the opening: rule selection on the stage.
const steps::Sequence& ストーリーモード勝負前();
// kTransitionIntoDuel: from rule selection into the duel.
const steps::Sequence& VSモード勝負前();
