// The duel: boxes, timed flow, computer player, duel screen.
#pragma once
#include <string>
#include <vector>

#include "frame/game_state.h"
#include "frame/selection.h"

// The judgement banner: its row of the judgement sheet.
enum class Judgement : int {
  kJudgedSafe = 0,
  kJudgedOut = 1,  // the skeleton
};
using enum Judgement;

// How 宝箱閉じる draws the boxes.
enum class BoxesShown : int {
  kBoxesClosed = 0,
  kBoxesRevealed = -1,  // open, each with what it holds
};
using enum BoxesShown;

// The duel's box choice: its keys, its pointer targets, the boxes a click may open.
extern const SelectionScreen kBoxScreen;
// Game names of the picture and the piece the duel names itself.
std::vector<std::string> duelMedia();
// Names to the media the piece the duel likely opens next, while the duel's own plays: out of
// the story the menu's, where every such duel ends (a showdown on the way is not waited for);
// in the story, under the double rule, the showdown's until it has started.
void nameTheDuelsNextPiece(GameState& g);

// Box set and shuffle.
// Every box safe (treasure box initialise).
void 宝箱初期化(GameState& g);
// Draws a random box: column 1..3, then row 1..2 (box to shuffle).
void シャッフルする箱選択(GameState& g);
// Deals the boxes: one skeleton, and one empty box for each safe opening so far (up to five).
void 宝箱シャッフル(GameState& g);

// Duel flow.
// The duel wait's tick: counts down and then runs the state it waits for.
void タイマー待機(GameState& g);
// Hands the turn over; under the standard rule the lights go out while the boxes are dealt again.
void 次ターン(GameState& g);
// Starts the new turn: faces, the boxes again under the standard rule, the cursor or the computer.
void 次ターン2(GameState& g);
// Opens the box under the cursor and waits to judge it.
void 宝箱開ける(GameState& g);
// Judges the opened box: the skeleton loses, anything else is safe.
void 宝箱判定(GameState& g);
// A safe box: the banner, the box emptied, and the next turn or, at the double rule's last
// two boxes, the win.
void セーフ(GameState& g);
// The skeleton: the music stops, the banner, the shocked faces.
void アウト(GameState& g);
// The duel is over: the winner decided, the result banner, every box shown open.
void ゲームセット(GameState& g);
// After the duel: the story's ending event, or the main menu in the other modes.
void ゲーム終了(GameState& g);
// Box cursor up one row.
void 宝箱選択上(GameState& g);
// Box cursor down one row.
void 宝箱選択下(GameState& g);
// Box cursor one column to the left.
void 宝箱選択左(GameState& g);
// Box cursor one column to the right.
void 宝箱選択右(GameState& g);
// Opens the box under the cursor, or refuses one already opened in this deal with a buzzer.
void 宝箱選択決定(GameState& g);

// Call-outs.
// A character's line said with `face`; empty for none.
std::string_view duelLine(Character character, Expression face);
// The translations' key of that line: its place.
std::string duelLineContext(Character character, Expression face);
// Draws who opens first at random and shows their line before the duel.
void 勝負前セリフ(GameState& g);
// Shows the winner's and the loser's lines with their faces.
void 勝利のセリフ(GameState& g, Player 勝者);

// Computer player.
// The computer's turn: picks a closed box at random, shows the cursor on it, then opens it.
void コンピューター思考(GameState& g);

// Duel screen.
// Shows the duel: deals the boxes, draws them closed, draws both faces.
void ゲーム画面出現(GameState& g);
// Hides and clears the boxes and the faces.
void ゲーム画面消去(GameState& g);
// Draws every box closed, or revealed: every box open with what it holds.
void 宝箱閉じる(GameState& g, BoxesShown 全出現);
// Draws one box open with what it holds.
void 宝箱開ける2(GameState& g, int 宝箱カーソルPX, int 宝箱カーソルPY);
// Hides and clears every box.
void 宝箱消去(GameState& g);
// Inverts the box under the cursor (drawn twice, it is undone).
void 宝箱カーソル(GameState& g);
// Draws a duelist's face with its current expression.
void 顔描く(GameState& g, Player 顔ID);
// Shows the face of whoever's turn it is (both before the first turn).
void 顔切り替え(GameState& g);
// Shows the judgement banner: safe, or the skeleton.
void 判定画面出現(GameState& g, Judgement 判定結果);
// Hides the judgement banner.
void 判定画面消去(GameState& g);
// Shows the "game start" banner.
void ゲームスタート画面出現(GameState& g);
// Hides the "game start" banner.
void ゲームスタート画面消去(GameState& g);
// Shows the result banner for the winner and records its row (kept as it was for no winner).
void 勝敗画面出現(GameState& g, Player 勝者);
// Hides the result banner.
void 勝敗画面消去(GameState& g);
