#pragma once

// The newcomer guide's steps, numbered as the save file's shown flags are indexed.
enum GameFreshManGuideStep : int {
    FreshManGuideStep_ScaleGame = 11,
    FreshManGuideStep_LuckyWheel = 12,
    FreshManGuideStep_SkillCard = 13,
    FreshManGuideStep_None = 14,
};
