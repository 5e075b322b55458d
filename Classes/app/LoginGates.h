#pragma once

#include <string>

#include "app/SharedState.h"

// The network side of the start: whether the host has a network, the two server gates the loading
// scene waits for, what the login sends once it is done, and whether the activation report still
// has to go out.
class LoginGates : public SharedState<LoginGates> {
public:
    void reset() { *this = LoginGates(); }

    // The host reported a usable network when the controller started.
    bool netUsable = false;
    // The resource-version check has finished, or no download is needed.
    bool resCheckDone = false;
    // The account login reply has arrived.
    bool loginDone = false;
    // The host's push-notification token, sent to the server after login.
    std::string pushToken;
    // The game-activation report needs no sending.
    bool activationReported = true;
};
