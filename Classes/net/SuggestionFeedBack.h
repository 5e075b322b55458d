#pragma once

#include <string>
#include <vector>

// One record of the player's suggestion mailbox.
struct SuggestionFeedBack {
    std::string suggestion;
    std::string reply;
    std::string commit_time;
};

// The last query's records, in reply order.
extern std::vector<SuggestionFeedBack> globalVecSuggestionFeedBack;
