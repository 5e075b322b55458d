#pragma once
// A node (or scene, or layer) that writes its life-cycle calls into a log, as "<name>.enter",
// ".entered", ".exiting", ".exit" and ".cleanup", for tests of the order the engine calls them in.

#include <string>
#include <vector>

namespace testsupport {

template <typename Base>
struct LifecycleLogging : Base {
    std::vector<std::string>* log = nullptr;
    std::string name;

    void onEnter() override {
        Base::onEnter();
        log->push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        log->push_back(name + ".entered");
    }
    void onExitTransitionDidStart() override {
        log->push_back(name + ".exiting");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        log->push_back(name + ".exit");
        Base::onExit();
    }
    void cleanup() override {
        log->push_back(name + ".cleanup");
        Base::cleanup();
    }
};

}  // namespace testsupport
