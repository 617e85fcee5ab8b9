// Built by the test list, never linked: MYDATE_MEMBER names the member a store is asked for.
#include "data/UserContent.h"

bool storeIt(UserContent& u) { return u.store(&UserContent::MYDATE_MEMBER); }
