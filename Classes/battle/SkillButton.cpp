#include "battle/SkillButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameAssert.h"
#include "battle/GameScene.h"
#include "effects/SoundManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieArt.h"

namespace {

// What each skill shows on its round plate: the lock's aim, the weapon's double picture for the
// two shooting skills, the frost for the lock screen.
engine::Sprite* skillPicture(CrystalSpellType type) {
    switch (type) {
        case CrystalSpellType::LockTarget:
            return ZombieArt::frameSprite("Aim_1.png");
        case CrystalSpellType::AutoShoot:
            return ZombieArt::frameSprite("doubelWeapon_1.png");
        case CrystalSpellType::FastShoot:
            return ZombieArt::frameSprite("doubelWeapon_3.png");
        case CrystalSpellType::LockScreen:
            return ZombieArt::frameSprite("frozen6.png");
    }
    // Reached only for a value outside the four cases; plate then leaves the base without a
    // picture.
    return nullptr;
}

engine::Sprite* plate(const char* frame, CrystalSpellType type) {
    engine::Sprite* base = ZombieArt::frameSprite(frame);
    if (engine::Sprite* picture = skillPicture(type)) {
        const engine::Size size = base->getContentSize();
        const engine::Size own = picture->getContentSize();
        // The smaller ratio wins, so the picture keeps its proportions and stays within 62% of the
        // plate both ways. A 124 x 62 picture on a 100 x 100 plate gives min(0.5, 1.0) = 0.5. A
        // picture with a zero side keeps scale 1, which avoids dividing by zero.
        const float fit = own.width > 0 && own.height > 0
                              ? std::min(size.width * 0.62f / own.width, size.height * 0.62f / own.height)
                              : 1.0f;
        picture->setScale(fit);
        picture->setPosition(size.width / 2.0f, size.height / 2.0f);
        base->addChild(picture, 1);
    }
    return base;
}

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}

}  // namespace

SkillButton* SkillButton::createSkillButton(float coolDown, const char* stencil, const char* normal,
                                            const char* pressed, GameScene* battle, CrystalSpellType type) {
    return engine::createWith<SkillButton>(
        [&](SkillButton& button) { return button.init(coolDown, stencil, normal, pressed, battle, type); });
}

bool SkillButton::init(float coolDown, const char* stencil, const char* normal, const char* pressed,
                       GameScene* scene, CrystalSpellType spellType) {
    if (!GameLayerBase::init()) return false;
    // Reports a failed condition but does not leave init; the combined test after the three calls
    // does that, so each missing name gets its own log line first.
    auto require = [](bool ok, int line, const char* text) {
        GAME_ASSERT_AT("SkillButton", ok, "SkillButton", "init", line);
        if (!ok) engine::log(engine::LogLevel::Error, "SkillButton", "%s", text);
    };
    require(stencil != nullptr, 57, "SkillButton::init stencil_file_name != NULL");
    require(normal != nullptr, 58, "SkillButton::init button_normal_name != NULL");
    require(pressed != nullptr, 59, "SkillButton::init button_click_name != NULL");
    if (stencil == nullptr || normal == nullptr || pressed == nullptr || scene == nullptr) return false;
    battle = scene;
    type = spellType;
    // currentCoolDown is the value in force and may drop to 0; baseCoolDown keeps the configured
    // length so that update can restore it.
    baseCoolDown = currentCoolDown = coolDown;

    engine::Sprite* up = plate(normal, type);
    engine::Sprite* down = plate(pressed, type);
    // The callback holds a plain this pointer. The item sits in a menu that is a child of this
    // button.
    item = engine::MenuItemSprite::create(up, down, [this](engine::Ref*) { skillClickCallBack(); });
    char name[32];
    std::snprintf(name, sizeof name, "battle.skill.%d", static_cast<int>(type));
    item->setName(name);
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(engine::Vec2::ZERO);
    // The negative z keeps the plate below the cool-down shade (100), the countdown dot (101) and
    // the ready flash (102).
    addChild(menu, -100);
    setContentSize(up->getContentSize());

    engine::Sprite* shade = ZombieArt::frameSprite(stencil);
    coolDownTimer = engine::ProgressTimer::create(shade);
    coolDownTimer->setType(engine::ProgressTimer::Type::RADIAL);
    coolDownTimer->setReverseProgress(true);
    coolDownTimer->setVisible(false);
    addChild(coolDownTimer, 100);

    countDownSprite = ZombieArt::frameSprite("skillCounDown.png");
    countDownSprite->setScale(0.25f);
    countDownSprite->setVisible(false);
    addChild(countDownSprite, 101);
    // Without this, update would not be called each frame and neither clock would move.
    scheduleUpdate();
    return true;
}

const char* SkillButton::getPhaseName() const {
    switch (phase) {
        case Phase::Ready:
            return "ready";
        case Phase::Running:
            return "running";
        case Phase::CoolingDown:
            return "coolingDown";
    }
    return "ready";
}

bool SkillButton::isButtonEnabled() const {
    return item != nullptr && item->isEnabled();
}

// A request to enable takes effect only in Ready, so a caller that switches all skills back on
// cannot cut a running spell or a cool-down short. Disabling works in every phase.
void SkillButton::setEnabled(bool enabled) {
    if (item != nullptr) item->setEnabled(enabled && phase == Phase::Ready);
}

// While the spell runs, the whole cool-down is still to come: 3 s of spell left and a cool-down of
// 20 s give 23.
float SkillButton::getTimeUntilReady() const {
    if (phase == Phase::Running) return phaseLeft + currentCoolDown;
    if (phase == Phase::CoolingDown) return phaseLeft;
    return 0;
}

void SkillButton::skillClickCallBack() {
    if (phase != Phase::Ready || battle == nullptr) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_ClickSkill, false);
    item->setEnabled(false);
    remainingCoolDown = currentCoolDown;
    const float duration = CrystalSpell::durationOf(battle, type);

    // The duration: a white bar shrinking from the top over the plate, the countdown dot sliding
    // down its side.
    durationBar = engine::ProgressTimer::create(ZombieArt::frameSprite("skilltencil.png"));
    durationBar->setType(engine::ProgressTimer::Type::BAR);
    durationBar->setMidpoint(engine::Vec2(0.5f, 0.0f));
    durationBar->setBarChangeRate(engine::Vec2(0, 1));
    durationBar->setOpacity(110);
    durationBar->setPercentage(100);
    addChild(durationBar, 100, 111);
    const float half = getContentSize().height / 2.0f;
    countDownSprite->setPosition(0, half);
    countDownSprite->setVisible(true);
    countDownSprite->runAction(engine::Sequence::create(
        engine::MoveTo::create(std::max(duration, 0.01f), engine::Vec2(0, -half + 10.0f)),
        engine::DelayTime::create(0.3f), engine::Hide::create()));
    phase = Phase::Running;
    phaseLeft = phaseLength = duration;

    if (type == CrystalSpellType::LockScreen)
        for (const engine::RefPtr<Zombie>& zombie : battle->getZombieSnapshot())
            if (engine::Armature* armature = zombie->getArmature())
                armature->getAnimation()->setSpeedScale(0);
    if (CrystalSpell* spell = CrystalSpell::createCrystalSpellWithType(battle, type))
        battle->addChild(spell, 0, GameScene::kTagSpellBase + static_cast<int>(type));
    battle->onSkillStarted(type);
}

// Ends the duration bar and shows the shade from fromPercent downwards. A length of 0 or less
// passes straight on to skillCoolDownCallBack, so the button is Ready again within the same call.
void SkillButton::startCoolDownDisplay(float seconds, float fromPercent) {
    if (durationBar != nullptr) {
        durationBar->removeFromParent();
        durationBar = nullptr;
    }
    phase = Phase::CoolingDown;
    phaseLeft = phaseLength = seconds;
    coolDownFrom = fromPercent;
    coolDownTimer->setPercentage(fromPercent);
    coolDownTimer->setVisible(seconds > 0);
    if (seconds <= 0) skillCoolDownCallBack();
}

// The common way back to Ready, for a finished, a skipped and a reset cool-down alike. It also
// removes a duration bar that is still there.
void SkillButton::skillCoolDownCallBack() {
    phase = Phase::Ready;
    phaseLeft = 0;
    coolDownTimer->setVisible(false);
    if (durationBar != nullptr) {
        durationBar->removeFromParent();
        durationBar = nullptr;
    }
    // The flash stays hidden for 0.5 s, appears, fades for 0.5 s and then removes itself, so
    // repeated calls leave no sprites behind.
    engine::Sprite* flash = ZombieArt::frameSprite("skillLightTencil.png");
    flash->setVisible(false);
    addChild(flash, 102);
    flash->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(),
                                              engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    // The battle may have its normal skills switched off at this moment; the button then becomes
    // Ready but stays disabled.
    item->setEnabled(battle == nullptr || battle->areNormalSkillsEnabled());
}

void SkillButton::skillcontinue(float remaining) {
    if (remaining <= 0) return;
    item->setEnabled(false);
    remainingCoolDown = remaining;
    const float cd = baseCoolDown > 0 ? baseCoolDown : remaining;
    // The shade starts at the share of the full cool-down still to go: 5 s left of 20 starts at
    // 25% and reaches 0 in those 5 s. The cap at 100 covers a remainder longer than the base, and
    // a base of 0 starts at 100%.
    startCoolDownDisplay(remaining, std::min(100.0f, remaining / cd * 100.0f));
}

// The -1 marks the saved cool-down as spent, and storing it right away writes 0. A button that is
// already Ready goes through skillCoolDownCallBack as well, so it shows the flash too.
void SkillButton::resetSkill() {
    currentCoolDown = 0;
    remainingCoolDown = -1;
    storeRemaining();
    countDownSprite->stopAllActions();
    countDownSprite->setVisible(false);
    if (phase == Phase::CoolingDown || phase == Phase::Ready) {
        skillCoolDownCallBack();
    } else {
        phaseLeft = std::max(phaseLeft, 0.0f);  // the running spell finishes; no cool-down follows
    }
}

void SkillButton::setNoCDTime() {
    currentCoolDown = 0;
}

// The type is used directly as the index, and a type beyond the array is ignored. The fraction is
// cut off, not rounded: 7.9 is stored as 7 and 0.6 as 0.
void SkillButton::storeRemaining() {
    auto& array = storage()->getSkillCDTimeArray();
    const int at = static_cast<int>(type);
    if (at >= 0 && at < static_cast<int>(array.size()))
        array[at] = remainingCoolDown > 0 ? static_cast<int32_t>(remainingCoolDown) : 0;
}

// currentCoolDown is settled before the phase advances, because a spell that ends in this frame
// takes its cool-down length from it.
void SkillButton::update(float dt) {
    // The step that takes the value below 0 still stores, which writes the final 0; after that the
    // negative value stops further writes.
    if (remainingCoolDown >= 0) {
        remainingCoolDown -= dt;
        storeRemaining();
    }
    // Chosen afresh every frame, so a zero from setNoCDTime lasts only while noCDTimeLeft is above
    // 0.
    if (storage()->getPlayerData().noCDTimeLeft > 0)
        setNoCDTime();
    else
        currentCoolDown = baseCoolDown;

    if (phase == Phase::Running) {
        phaseLeft -= dt;
        if (durationBar != nullptr && phaseLength > 0)
            durationBar->setPercentage(std::max(0.0f, phaseLeft / phaseLength * 100.0f));
        if (phaseLeft <= 0) startCoolDownDisplay(currentCoolDown, 100.0f);
    } else if (phase == Phase::CoolingDown) {
        phaseLeft -= dt;
        // Scaled by the starting percentage, so a resumed shade does not jump: started at 25%, it
        // shows 12.5% when half its time is left.
        if (phaseLength > 0)
            coolDownTimer->setPercentage(std::max(0.0f, phaseLeft / phaseLength * coolDownFrom));
        if (phaseLeft <= 0) skillCoolDownCallBack();
    }
    GameLayerBase::update(dt);
}
