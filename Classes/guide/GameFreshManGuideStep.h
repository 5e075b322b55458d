#pragma once

// The newcomer guide's steps, numbered as the save file's shown flags are indexed.
enum GameFreshManGuideStep : int {
    // The normal skills' first use: its shown byte keeps one bit per skill type (bit t - 1), so each
    // skill explains itself once and the step is finished when all four have.
    FreshManGuideStep_Skills = 5,
    FreshManGuideStep_ScaleGame = 11,
    FreshManGuideStep_LuckyWheel = 12,
    FreshManGuideStep_SkillCard = 13,
    FreshManGuideStep_None = 14,
};
