// Procedures of the game frame: start-up, timer and keys, composition, effects, music, settings.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/game_state.h"

// Start-up and the window's handlers. Form_Load and total_Timer tie every
// layer together and live in the top-level dicepalace.cpp.
// Start-up: one copy only, palette, sheets, surface tables, glyph table, text tables, settings;
// then the notice event, or the setup screen when the setting files are missing or bad.
void Form_Load(GameState& g);
// The frame's part of start-up: palette, sheets, surface tables, drawing defaults, glyph table.
void prepareFrame(GameState& g);
// Loads the sheets with words on them again, in the player's language.
void loadWordSheets(GameState& g);
// The per-speed tables: staff roll and effect intervals, effect steps.
void fillSpeedTables(GameState& g);
// Reads "Speed." and "fontcfg.txt"; false when either is missing or too short.
bool readSettings(GameState& g);
// A key went down: records its key state for the next tick (any key at all counts).
void Form_KeyDown(GameState& g, int KeyCode, int Shift);
// A key went up: no key is pending any more.
void Form_KeyUp(GameState& g, int KeyCode, int Shift);
// The window must be drawn again: copies the composed frame onto the window's layer.
void Form_Paint(GameState& g);
// The window closes: music and sound stop, both timers stop.
void Form_Unload(GameState& g, int cancel);
// The game timer's tick: runs one step of the current mode.
void total_Timer(GameState& g);
// The music watch's tick: loops a repeating piece that has stopped, closes one played once.
void midiw_Timer(GameState& g);

// Game timer, modes and keys.
// Switches the mode the game timer runs (総合, "overall"), at the mode's interval.
void 総合(GameState& g, GameMode sss);
// Starts story event evttp at its first step (event transfer). The step engine owns the step
// counter: it defines these two, in scenario/engine.cpp.
void evttr(GameState& g, EventNo evttp);
// Starts transition evttp at its first step.
void evttr2(GameState& g, TransitionNo evttp);
// The key wait (key-wait-then): takes a pending key and says so; else nothing.
bool kwtt(GameState& g);
// Starts a duel wait of 待機タイム seconds, then state 未来タイマー; a key cuts it short when
// キーで強制終了 is kKeySkips.
void タイマー待機初期(GameState& g, double 待機タイム, WaitState 未来タイマー, WaitSkip キーで強制終了);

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
// Loads a picture into the back buffer (buffer2) at its top-left corner, black around it; it
// shows when the opening box runs (graphics load). An empty name leaves buffer2 all black.
void grpl(GameState& g, std::string_view a);
// Loads a picture and shows it at once, without an effect.
void grpl2(GameState& g, std::string_view a);
// Copies the composed frame (Buffer1) onto the window's layer (screen redraw).
void 画面描き換え(GameState& g);

// Screen effects.
// Arms a screen effect: the opening box (from nothing to the whole picture) or the closing box.
void 画面エフェクト初期(GameState& g, Effect a);
// One tick of a story step's effect: a frame of the armed box; once it is done, the usual
// tick back, and true.
bool 画面エフェクト処理(GameState& g);
// Draws one frame of the armed box over buffer2 and shows it; disarms it when complete.
void 画面エフェクト処理2(GameState& g);

// Music and sound.
// The background piece's alias, and the copy every piece plays from, so the device never
// holds a data file open.
inline constexpr const char* kMusicAlias = "bgm";
inline constexpr const char* kTemporaryMusic = "midi\\temporal.mid";
// Plays a music file under the alias "bgm", looping when 音楽リピート is kLoop; does nothing
// while a piece plays.
void Midiplay(GameState& g, std::string_view midinam, MusicRepeat 音楽リピート);
// Stops and closes the playing piece, if any.
void midistop(GameState& g);
// Tells the media that `midinam` is likely the next piece Midiplay plays, so that it may get
// ready for it; changes nothing the game sees.
void prepareMusic(GameState& g, std::string_view midinam);
// The main menu's piece (in midi\): the menu's table plays it.
inline constexpr const char* kMenuPiece = "Menu.qzm";
// Names the menu's piece to the media, for the screens that give way to the menu while their
// own piece plays: the title, the staff roll, a duel out of the story.
void nameTheMenusPiece(GameState& g);
// Plays sound effect 効果音ID from the sound table; an unknown or empty entry stays quiet.
void Soundpl(GameState& g, Sound 効果音ID);
// Stops the sound effect that plays.
void Soundst(GameState& g);

// Setting files.
// A number in the code of "Speed." (number to data).
std::string 数値TOデータ(int 変換数値);
// A number back from the code of "Speed." (data to number).
int データTO数値(std::string_view 変換データ);
// Writes "Speed.": speed class, challenge seen, game cleared.
void 設定ファイル書き込み(GameState& g);
// Reads "fontcfg.txt" into the font choice and glyph shifts; raises SettingsReadError.
void フォント設定読み込み(GameState& g);
// Writes "fontcfg.txt" from the font choice and glyph shifts.
void フォント設定書き込み(GameState& g);

// Shared helpers of the frame.
// Loads a picture in the game's name form (in the player's language where it has one) into a
// surface, or ends the game naming the file.
void loadPictureOrDie(GameState& g, std::string_view picture, Surface& into);
// The same picture shared with the picture cache, without a copy; nullptr once the game has
// been ended for it.
std::shared_ptr<const Surface> pictureOrDie(GameState& g, std::string_view picture);
// Starts decoding pictures (game name form) that are about to be shown, on a thread of their
// own, so that the cut to each finds it ready. Nothing is reported: pictureOrDie still
// ends the game for a picture that cannot be loaded, when it is shown.
void decodePicturesAhead(GameState& g, const std::vector<std::string>& pictures);
// Inverts the box (x1, y1)-(x2, y2) of a surface, both corners included: a selection cursor,
// undone by drawing it again. The surface draws in AND mode afterwards.
void invertBox(Surface& s, int x1, int y1, int x2, int y2);
// A cursor move to item `to`: inside 0..last, the select sound, the cursor drawn away, moved
// and drawn again; past an edge, nothing at all. The cursor is an item number, or a named
// number whose items are 0..last (a menu item, a rule).
template <typename Cursor>
void moveCursor(GameState& g, Cursor& cursor, int to, Cursor last, void (*draw)(GameState&)) {
  if (to < 0 || to > static_cast<int>(last)) return;
  Soundpl(g, kSoundSelect);
  draw(g);
  cursor = static_cast<Cursor>(to);
  draw(g);
}
// Pen colour of textPalette entry k.
platform::Pixel paletteColour(const GameState& g, int k);
