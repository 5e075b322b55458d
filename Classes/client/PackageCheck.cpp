#include "client/PackageCheck.h"

#include <algorithm>

#include "client/PackageManifest.h"
#include "engine/core/CallFuncND.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"
#include "screens/ScreenKit.h"
#include "ui/TransparentMsgBox.h"

namespace {

constexpr const char* kModule = "GameLoadResScene";
// The string table's "OK".
constexpr int kOkString = 35;

struct CheckState {
    bool ran = false;
    std::vector<std::string> damaged;
    bool shown = false;
    bool open = false;
};

CheckState& state() {
    static CheckState s;
    return s;
}

}  // namespace

void PackageCheck::run() {
    CheckState& s = state();
    if (s.ran) return;  // a second loading scene in the same run finds the package as it was
    s.ran = true;
    PackageManifest manifest;
    if (!manifest.load()) {
        engine::log(engine::LogLevel::Warn, kModule,
                    "the package has no readable %s: its files are not checked (rebuild it with respack)",
                    PackageManifest::kFileName);
        return;
    }
    s.damaged = manifest.damagedFiles();
    for (const std::string& file : s.damaged) {
        engine::log(engine::LogLevel::Error, kModule,
                    "package file %s%s is damaged or missing (its digest does not match %s); the game goes "
                    "on without what it cannot load: reinstall the game",
                    manifest.root().c_str(), file.c_str(), PackageManifest::kFileName);
    }
}

void PackageCheck::reportFaultyFiles(const std::vector<std::string>& files) {
    std::vector<std::string>& damaged = state().damaged;
    for (const std::string& file : files) {
        if (std::find(damaged.begin(), damaged.end(), file) == damaged.end()) damaged.push_back(file);
    }
}

const std::vector<std::string>& PackageCheck::damagedFiles() {
    return state().damaged;
}

std::string PackageCheck::playerMessage() {
    const std::vector<std::string>& damaged = state().damaged;
    if (damaged.empty()) return {};
    std::string message = "A game file is damaged: " + damaged.front();
    if (damaged.size() > 1) message += " and " + std::to_string(damaged.size() - 1) + " more";
    return message + ".\nReinstall the game to repair it; until then some pictures or rules may be missing.";
}

void PackageCheck::showOnce(engine::Node* parent, int z) {
    CheckState& s = state();
    if (!parent || s.damaged.empty() || s.shown) return;
    s.shown = true;
    // Plain TrueType text: the bitmap fonts and the board may be among the damaged files.
    engine::Node* text = ScreenKit::ttf(playerMessage(), 26.0f, engine::Color3B(70, 45, 20), 640.0f);
    std::string ok = ScreenKit::text(kOkString);
    if (ok.empty()) ok = "OK";
    auto* close = engine::CallFuncND::create(
        [](engine::Node* box, void*) {
            state().open = false;
            if (auto* msgBox = dynamic_cast<TransparentMsgBox*>(box)) msgBox->msgBoxDisappear();
        },
        nullptr);
    TransparentMsgBox* box =
        TransparentMsgBox::create(text, false, false, 1, ScreenKit::ttf(ok, 30.0f), close);
    if (!box) return;
    parent->addChild(box, z);
    box->msgBoxAppear(true, box->centredPosition());
    s.open = true;
}

bool PackageCheck::isOpen() {
    return state().open;
}
