// The program's command line.
#pragma once

// The program: no arguments plays; --record FILE plays and writes a journal; --replay FILE
// plays one back in the window, or with --headless as fast as it runs, printing the final
// state (and with --last-frame FILE.png saving the last frame). Returns the exit status.
int launch(int argc, char** argv);
