#pragma once
// Two marks of this installation that the save record has no words for: the save file's layout is
// fixed, so they live in the user-default store ("UserDefault.xml") beside it.
//   "NoCDRewardFlag"      a no-cool-down reward is waiting; the next battle frame takes it
//   "FirstQueueWaveDone"  the installation's first queue wave (the scene's first queue) has come
class InstallationFlags {
public:
    static constexpr const char* kNoCoolDownRewardKey = "NoCDRewardFlag";
    static constexpr const char* kFirstQueueWaveDoneKey = "FirstQueueWaveDone";

    static bool noCoolDownRewardWaiting();
    static void setNoCoolDownRewardWaiting(bool waiting);
    static bool firstQueueWaveDone();
    static void markFirstQueueWaveDone();
};
