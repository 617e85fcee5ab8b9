#include "battle/GameQiuUI.h"
