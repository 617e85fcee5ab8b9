#include "app/GameState.h"

#include "data/SQLEngine.h"
#include "data/UserContent.h"
#include "online/LinkNewwork.h"

GameState GameState::current;

void GameState::reset() {
    SQLEngine::sharedSQL()->closeAll();
    // Assigned member by member into the same object, so the classes' static references into
    // it stay bound.
    current = GameState();
    UserContent::usercontent()->resetProfile();
    LinkNewwork::link()->reset();
}
