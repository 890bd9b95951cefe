/*
 * Keeps a replaceable pointer to the app-open ad SDK; while it is null, the shared HouseAdNetwork
 * answers.
 */
#include "services/IAppOpenAdNetwork.h"

#include "services/HouseAdNetwork.h"

namespace {
IAppOpenAdNetwork* g_current = nullptr;
}

IAppOpenAdNetwork& IAppOpenAdNetwork::Current() {
    return g_current ? *g_current : HouseAdNetwork::Shared();
}

void IAppOpenAdNetwork::SetCurrent(IAppOpenAdNetwork* network) {
    g_current = network;
}
