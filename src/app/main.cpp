// tallis-reports: the commands that run without a window, in a program that loads no Qt, so a
// report starts at once. The main window and PDFs are the desktop program's; runs that need them
// are handed over to it.
#include "app/entry.h"
#include "app/hand_over.h"

int main(int argc, char** argv) {
  return tallis::RunProgram(argc, argv, {{}, {}, tallis::HandOverToDesktop});
}
