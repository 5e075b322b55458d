#include "battle/GetRewardBox.h"

#include "app/AudioSettings.h"
#include "battle/BattleNumbers.h"
#include "battle/GameScene.h"
#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/draw/Animate.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "ui/MsgContentBoardProvider.h"
#include "zombie/ZombieArt.h"

namespace {
constexpr float kWidth = 300.0f;
constexpr float kHeight = 60.0f;
constexpr int kTitleString = 132;  // "Reward"
}  // namespace

GetRewardBox* GetRewardBox::create(GameScene* scene, unsigned amount, int zOrder, int kind,
                                   Zombie_Type zombie, Weapon_Type weapon, int bossFlag) {
    if (scene == nullptr) return nullptr;
    auto* box = engine::createWith<GetRewardBox>([&](GetRewardBox& created) {
        return created.initRewardBox(scene, amount, kind, zombie, weapon, bossFlag);
    });
    if (box != nullptr) scene->addChild(box, zOrder, kTag);
    return box;
}

bool GetRewardBox::initRewardBox(GameScene* scene, unsigned amount, int kind, Zombie_Type zombie,
                                 Weapon_Type weapon, int bossFlag) {
    if (!engine::Node::init()) return false;
    scene_ = scene;
    amount_ = amount;
    zombie_ = zombie;
    weapon_ = weapon;
    bossFlag_ = bossFlag;
    const engine::Size design = scene->getDesignSize();
    setContentSize(engine::Size(kWidth, kHeight));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(design.width / 2.0f, design.height / 2.0f - 160.0f);
    setCascadeOpacityEnabled(true);
    buildBoard(kind);
    SoundManager::getInstance()->PlaySoundEffect(kind == 2 ? Effect_GetBigReward : Effect_GetSmallReward,
                                                 false);
    setScale(0.2f);
    setVisible(false);
    engine::RefPtr<GetRewardBox> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), engine::Show::create(),
                                       engine::ScaleTo::create(0.3f, 0.8f), engine::DelayTime::create(1.5f),
                                       engine::CallFunc::create([self] { self->ResumeBackgroundMusic(); }),
                                       engine::RemoveSelf::create()));
    return true;
}

void GetRewardBox::buildBoard(int kind) {
    if (engine::Scale9Sprite* board = MsgContentBoardProvider::getInstance()->getMsgBoard(
            MsgBoxBoard_A, engine::Size(kWidth, kHeight))) {
        board->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        addChild(board, 0);
    }
    if (engine::Sprite* title = createPromptTitle()) {
        title->setScaleY(1.2f);
        // The title is stretched to 1.2 of its height, so its half height is 0.6 of the plain one
        // and its lower edge rests on the board. A title 50 high is centred at 60 + 30 = 90 and
        // reaches down to 60.
        title->setPosition(kWidth / 2.0f, kHeight + title->getContentSize().height * 0.6f);
        addChild(title, 1);
    }
    // Kind 2 adds a glow behind the board, turning 80 degrees in 0.3 s, a full turn in 1.35 s.
    if (kind == 2) {
        engine::Sprite* glow = ZombieArt::frameSprite("blink.png");
        glow->setScale(3.0f);
        glow->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.3f, 80.0f)));
        addChild(glow, -1);
    }
    engine::Sprite* coin = ZombieArt::frameSprite("rotationgold1.png");
    coin->setScale(0.6f);
    coin->setPosition(40, kHeight / 2.0f);
    if (engine::Animate* spin = ZombieArt::frameAnimate("rotationgold%d.png", 1, 8, 0.1f))
        coin->runAction(engine::RepeatForever::create(spin));
    addChild(coin, 2);
    if (engine::Node* digits = BattleNumbers::digitRow("OrangeNum_%d.png", amount_, 0.9f, 0.0f)) {
        digits->setPosition(70, 14);
        addChild(digits, 2);
    }
    engine::Sprite* chest = ZombieArt::frameSprite("chest1.png");
    chest->setScale(0.5f);
    chest->setPosition(kWidth - 35.0f, kHeight / 2.0f);
    addChild(chest, 2);
}

engine::Sprite* GetRewardBox::createPromptTitle() {
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("MsgTitleBoxPrompt.png");
    if (title == nullptr) return nullptr;
    if (engine::LabelBMFont* word = engine::LabelBMFont::create(
            GameStringManager::getInstance()->getStringByID(kTitleString), "UIElement/Font/Font_Title.fnt")) {
        const engine::Size plate = title->getContentSize();
        const float room = plate.width * 0.6f;
        const float width = word->getContentSize().width;
        // Long words shrink to 60% of the plate and short ones keep their size: on a plate of 200
        // the room is 120, so a word of 160 gets 0.75 and one of 100 gets 1.
        word->setScale(width > room ? room / width : 1.0f);
        word->setPosition(plate.width / 2.0f, plate.height * 0.56f);
        title->addChild(word);
    }
    return title;
}

// The air strike is ruled out first, even for the three types that need no boss flag. A vendor
// with flag 0 passes, another zombie needs a flag of 2 or more, and a clown fails with either.
bool GetRewardBox::offersScaleGame(Zombie_Type zombie, Weapon_Type weapon, int bossFlag) {
    if (weapon == Weapon_Type_AirStrike) return false;
    if (zombie == Zombie_Type_Vendor || zombie == Zombie_Type_Car || zombie == Zombie_Type_Giant) return true;
    return bossFlag > 1 && zombie != Zombie_Type_Clown;
}

void GetRewardBox::ResumeBackgroundMusic() {
    SoundManager::getInstance()->setBackgroundMusicVolume(AudioSettings::get().musicVolume);
    if (scene_ == nullptr || scene_->isAirStrikeRunning() || scene_->isMiniGameOffered()) return;
    if (!offersScaleGame(zombie_, weapon_, bossFlag_)) return;
    // One mini game per battle: the flag is set before the entry runs, so a clown killed during the
    // swipe-in opens no wheel.
    scene_->setMiniGameOffered(true);
    scene_->playScaleGameEntry(amount_);
}
