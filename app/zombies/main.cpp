// zombies: the desktop game. Everything but main() is in tools/zombies (see --help, the README and
// docs/automation.md).

#include "zombies/ZombiesMain.h"

int main(int argc, char** argv) {
    return zombiesMain(argc, argv);
}
