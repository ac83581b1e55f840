// Stands in until the real one is built.

#include "update/internet_update.h"

bool update::EnsureNetworkStack() { return false; }
void update::EnterInternetUpdate() {}
