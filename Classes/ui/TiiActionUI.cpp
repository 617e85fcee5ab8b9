#include "ui/TiiActionUI.h"

using namespace engine;

void TiiActionUI::callback() {
    // Moved out first: what follows may remove the node that holds this burst.
    auto played = std::move(onPlayed);
    onPlayed = nullptr;
    if (played && getParent()) played(kind, getParent()->convertToWorldSpace(getPosition()));
    removeThis();
}
