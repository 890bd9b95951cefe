/*
 * Hands out the ad network in use, with HouseAdNetwork::Shared as the fallback when none is set.
 */
#include "services/IAdNetwork.h"

#include "services/HouseAdNetwork.h"

namespace {
IAdNetwork* g_current = nullptr;
}

IAdNetwork& IAdNetwork::Current() {
    return g_current ? *g_current : HouseAdNetwork::Shared();
}

void IAdNetwork::SetCurrent(IAdNetwork* network) {
    g_current = network;
}
