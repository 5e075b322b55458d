// savetool: shows, writes and checks the game's save file (see tools/savetool/SaveTool.h).
#include <iostream>

#include "savetool/SaveTool.h"

int main(int argc, char** argv) {
    return SaveTool::run(argc, argv, std::cin, std::cout, std::cerr);
}
