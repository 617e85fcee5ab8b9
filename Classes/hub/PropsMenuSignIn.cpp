// The hub's sign-in calendar: the day check of the entry sequence and the calendar's panels.
#include "hub/PropsMenu.h"

bool PropsMenu::openSignInIfDue() { return false; }
