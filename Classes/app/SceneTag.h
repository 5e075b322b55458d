#pragma once

// The scene states of the game: the controller switches between them with StartSceneWithState and
// every ZombiesScene carries its state as its node tag. 0 means no scene has been shown yet.
enum SceneTag { SceneTagNone = 0, SceneTagMain = 1, SceneTagBattle = 2, SceneTagLoadRes = 3 };
