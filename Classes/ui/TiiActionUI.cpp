#include "ui/TiiActionUI.h"

using namespace engine;

void TiiActionUI::callback() {
    if (onPlayed && getParent()) onPlayed(kind, getParent()->convertToWorldSpace(getPosition()));
    removeThis();
}
