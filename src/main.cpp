// 「霧島兄妹」ダイスパレス編: read the command line, then play, record or replay.
#include "app/launch.h"

int main(int argc, char** argv) { return launch(argc, argv); }
