#pragma once

// The distribution channel of this build: each channel build reports through its own script;
// this one sends zombie_active_android_pushi.
class PlatformSDK {
public:
    static void RequireChannel();
};
