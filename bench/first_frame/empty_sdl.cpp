// The empty SDL program the start-up benchmark (bench/first_frame_bench.cpp) compares the game
// with: a window of the game's size, a renderer, one cleared frame presented. Writes a byte to
// the descriptor named by DICEPALACE_FIRST_FRAME_FD once the frame is up, as the game does,
// then waits to be closed.
#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 731, 544, 0);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (const char* fd = getenv("DICEPALACE_FIRST_FRAME_FD")) {
    (void)!write(atoi(fd), "1", 1);
    close(atoi(fd));
  }
  for (SDL_Event e;;)
    if (SDL_WaitEvent(&e) && e.type == SDL_QUIT) break;
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
