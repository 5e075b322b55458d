#pragma once

// The newcomer guide's steps, numbered as the save file's shown flags are indexed.
enum GameFreshManGuideStep : int {
    // The normal skills' first use, one step per skill: the skill of type t (1 to 4) explains
    // itself under step FreshManGuideStep_FirstSkill - 1 + t. One flag each, because the save file
    // keeps a step's byte as 0 or 1 and would fold bits of one byte together.
    FreshManGuideStep_FirstSkill = 5,
    FreshManGuideStep_LastSkill = 8,
    FreshManGuideStep_ScaleGame = 11,
    FreshManGuideStep_LuckyWheel = 12,
    FreshManGuideStep_SkillCard = 13,
    FreshManGuideStep_None = 14,
};
