#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Today's boards of verified battles as the server answered them (daily_board), checked and
// bounded: at most kMostPlaces places a board, names cut to kMostNameBytes without control
// characters, so nothing the server sends can overflow the window's labels.
struct DailyBoard {
    static constexpr int kMostPlaces = 50;
    static constexpr std::size_t kMostNameBytes = 32;

    struct Place {
        int rank = 0;  // from 1; 0 for no place
        std::string name;
        long long value = 0;
    };

    std::string date;                 // "YYYY-MM-DD" in the server's calendar
    std::vector<Place> biggestCatch;  // the biggest single catch of each player's day
    std::vector<Place> mostWon;       // the most won in one battle
    Place ownCatch;                   // the asker's own places (rank 0: none today)
    Place ownWon;
};
