// Procedures of the game frame: start-up, timer and keys, composition, effects, music, settings.
#pragma once
#include <string>
#include <string_view>

#include "frame/game_state.h"

// Start-up and the window's handlers.
void Form_Load(GameState& g);
void Form_KeyDown(GameState& g, int KeyCode, int Shift);
void Form_KeyUp(GameState& g, int KeyCode, int Shift);
void Form_Paint(GameState& g);
void Form_Unload(GameState& g, int cancel);
void total_Timer(GameState& g);
void midiw_Timer(GameState& g);

// Game timer, modes and keys.
void 総合(GameState& g, int sss);
void evttr(GameState& g, int evttp);
void evttr2(GameState& g, int evttp);
void kwtt(GameState& g);
void タイマー待機初期(GameState& g, double 待機タイム, int 未来タイマー, int キーで強制終了);

// The held-key rule. A key that decides (a menu item, a choice, a box, leaving the staff roll)
// must be a press that began after the point of decision began to listen: a key already held
// when it appears, and that key's auto-repeat, decide nothing until pressed again. Waits and
// dialogue take any key, repeats included.
// A key press that begins (`fresh`) or repeats; then Form_KeyDown.
void keyPressed(GameState& g, int keyCode, bool fresh);
// True when keyState comes from a press that began after the last listenFromNow.
bool freshKey(const GameState& g);
// The point of decision in front of the player listens from now on: earlier presses no
// longer decide.
void listenFromNow(GameState& g);

// Screen composition.
void grpl(GameState& g, std::string_view a);
void grpl2(GameState& g, std::string_view a);
void 画面描き換え(GameState& g);
// Loads a picture into buffer2 at its top-left corner, black around it, without touching
// scriptStep; an empty name leaves buffer2 all black. grpl and grpl2 are built on it.
void loadBackground(GameState& g, std::string_view a);

// Screen effects.
void 画面エフェクト初期(GameState& g, int a);
void 画面エフェクト処理(GameState& g);
void 画面エフェクト処理2(GameState& g);

// Music and sound.
void Midiplay(GameState& g, std::string_view midinam, int 音楽リピート);
void midistop(GameState& g);
void Soundpl(GameState& g, int 効果音ID);
void Soundst(GameState& g);
void メインデータ展開(GameState& g);

// Setting files.
std::string 数値TOデータ(int 変換数値);
int データTO数値(std::string_view 変換データ);
void 設定ファイル書き込み(GameState& g);
void フォント設定読み込み(GameState& g);
void フォント設定書き込み(GameState& g);

// Setup screen.
void 設定前(GameState& g);
void 設定上(GameState& g);
void 設定下(GameState& g);
void 設定決定(GameState& g);
void 設定カーソル(GameState& g);

// Shared helpers of the frame.
// Loads a picture in the game's name form into a surface, or ends the game naming the file.
void loadPictureOrDie(GameState& g, std::string_view gameName, Surface& into);
// Pen colour of textPalette entry k.
platform::Pixel paletteColour(const GameState& g, int k);
