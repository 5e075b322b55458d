#pragma once
// Script steps the game suite shares, so a change in the way from the menu to a battle is made once.

namespace gametest {

// From the main menu of a new installation to the battle of the first scene: closes the news the first
// visit opens, starts and picks scene 1. The waits for the menu before and the battle after are the
// caller's, whose time-outs say what its test expects.
inline constexpr const char* kMenuToFirstScene =
    "{\"until\": \"windows[0].class\", \"is\": \"NewsCenter\", \"timeout\": 5}\n"
    "{\"tap\": \"window.close\"}\n"
    "{\"until\": \"buttons[main.start].enabled\", \"is\": true, \"timeout\": 5}\n"
    "{\"tap\": \"main.start\"}\n"
    "{\"until\": \"buttons[select.scene.1].enabled\", \"is\": true, \"timeout\": 5}\n"
    "{\"tap\": \"select.scene.1\"}\n";

}  // namespace gametest
