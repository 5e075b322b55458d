/*
 * Holds the one definition of the shared list, initially empty.
 */
#include "net/SuggestionFeedBack.h"

std::vector<SuggestionFeedBack> globalVecSuggestionFeedBack;
