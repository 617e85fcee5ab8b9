// The one table of the game's scenes: every scene change goes through it, so the battle knows
// nothing of the hub and the hub nothing of the battle or the task game.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

enum class Kind {
    MainMenu,   // the start scene
    PropsMenu,  // the hub
    Battle,     // a battle as the start scene or the settings start it (the tutorial's)
    HubBattle,  // the battle the hub's props shop starts
    TaskGame,   // the task game
};

/// A new scene of `kind`, holding a new layer of its class.
engine::Scene* make(Kind kind);
/// Replaces the running scene with a new one of `kind`.
void go(Kind kind);

/// The game comes back from the background: a battle in play pauses, so the player is not
/// attacked before they look.
void enteredForeground();

}  // namespace scenes
