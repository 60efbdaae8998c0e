// GameState: the window's surfaces and their places, created with the window.
#include "frame/game_state.h"

namespace {

// Size of each off-screen work surface, in pixels.
constexpr int kOffW = 785, kOffH = 587;

// Gives an overlay a drawing area 4 pixels smaller each way than its outer size, leaving the
// 2-pixel frame on every side: msgbx, 712 x 138 outside, draws on 708 x 134 at left 8, top 397.
void overlay(Surface& s, const char* name, int left, int top, int outerW, int outerH) {
  s = Surface(name, outerW - 4, outerH - 4);
  s.left = left;
  s.top = top;
  s.framed = true;
}

}  // namespace

GameState::GameState(platform::Platform& host) : platform(host) {
  s.Buffer1 = Surface("Buffer1", kOffW, kOffH);
  s.buffer2 = Surface("buffer2", kOffW, kOffH);
  s.efect = Surface("efect", kOffW, kOffH);
  s.sprite = Surface("sprite", kOffW, kOffH);

  overlay(s.msgbx, "msgbx", 8, 397, 712, 138);
  overlay(s.ConfigrationS, "ConfigrationS", 160, 216, 416, 100);
  overlay(s.ch_line1, "ch_line1", 56, 144, 388, 36);
  overlay(s.ch_line2, "ch_line2", 288, 360, 388, 36);
  const char* boxNames[6] = {"box1", "box2", "box3", "box4", "box5", "box6"};
  // Two rows of three boxes: i % 3 picks the column, 96 pixels apart from 240, and i < 3 the row,
  // so box5 (i = 4) sits at left 336, top 288.
  for (int i = 0; i < 6; ++i) overlay(s.box[i], boxNames[i], 240 + 96 * (i % 3), i < 3 ? 200 : 288, 52, 52);
  overlay(s.FaceP1, "FaceP1", 56, 218, 100, 100);
  overlay(s.FaceP2, "FaceP2", 572, 218, 100, 100);
  overlay(s.JudgementScr, "JudgementScr", 272, 64, 196, 68);
  overlay(s.Win_w, "Win_w", 80, 64, 554, 68);
  overlay(s.Menu_W, "Menu_W", 248, 16, 260, 100);
  const char* modeNames[4] = {"Mode_W1", "Mode_W2", "Mode_W3", "Mode_W4"};
  const int modeLeft[4] = {40, 216, 384, 560};
  // Four mode panels side by side on one row at top 176, each 128 x 192 inside.
  for (int i = 0; i < 4; ++i) overlay(s.Mode_W[i], modeNames[i], modeLeft[i], 176, 132, 196);
  overlay(s.Rule1, "Rule1", 56, 192, 260, 164);
  overlay(s.Rule2, "Rule2", 416, 192, 260, 164);
  overlay(s.C_selectT, "C_selectT", 16, 32, 694, 74);
  overlay(s.C_SelectW, "C_SelectW", 240, 160, 260, 52);
  const char* faceNames[3] = {"C_Sel_Fc1", "C_Sel_Fc2", "C_Sel_Fc3"};
  // Three face panels at left 160, 320 and 480, each 96 x 96 inside.
  for (int i = 0; i < 3; ++i) overlay(s.C_Sel_Fc[i], faceNames[i], 160 + 160 * i, 280, 100, 100);

  // Spare surfaces: never shown, never drawn on.
  s.Msgbx2 = Surface("Msgbx2", 8, 8);
  s.quizqsn = Surface("quizqsn", 8, 8);
  s.quiztim = Surface("quiztim", 8, 8);
  for (int i = 0; i < 4; ++i) s.Answer[i] = Surface("Answer" + std::to_string(i + 1), 8, 8);

  // Unlike the overlays, fontst gets its place but no frame, and it is never added to the window's
  // stack below.
  s.fontst = Surface("fontst", 32, 32);
  s.fontst.left = 448;
  s.fontst.top = 8;

  // The sheets start at 0 x 0; only a loaded picture gives them a size.
  s.FTS = Surface("FTS", 0, 0);
  s.Box_M = Surface("Box_M", 0, 0);
  s.Face_M = Surface("Face_M", 0, 0);
  s.Judgement_M = Surface("Judgement_M", 0, 0);
  s.G_Start_M = Surface("G_Start_M", 0, 0);
  s.Win_M = Surface("Win_M", 0, 0);
  s.R_SelectM = Surface("R_SelectM", 0, 0);
  s.Mode_M = Surface("Mode_M", 0, 0);
  s.Menu_M = Surface("Menu_M", 0, 0);
  s.C_SelectTM = Surface("C_SelectTM", 0, 0);
  s.C_SelectWM = Surface("C_SelectWM", 0, 0);

  // Stacking: panels first, then the bubbles, the message window and the setup box on top.
  platform::Window& w = host.window;
  // Order matters here: each addOverlay puts its surface over those added before it.
  for (Surface& b : s.box) w.addOverlay(&b);
  for (Surface* o : {&s.FaceP1, &s.FaceP2, &s.JudgementScr, &s.Win_w, &s.Menu_W}) w.addOverlay(o);
  for (Surface& m : s.Mode_W) w.addOverlay(&m);
  for (Surface* o : {&s.Rule1, &s.Rule2, &s.C_selectT, &s.C_SelectW}) w.addOverlay(o);
  for (Surface& f : s.C_Sel_Fc) w.addOverlay(&f);
  for (Surface* o : {&s.ch_line1, &s.ch_line2, &s.msgbx, &s.ConfigrationS}) w.addOverlay(o);

  // The window's timers as the window is created: the game timer at 100 ms, the music
  // watch at 1 ms, both enabled.
  host.timers.setInterval(platform::TimerId::total, 100);
  host.timers.setEnabled(platform::TimerId::total, true);
  host.timers.setInterval(platform::TimerId::midiw, 1);
  host.timers.setEnabled(platform::TimerId::midiw, true);
}
