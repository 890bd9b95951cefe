/*
 * Sets or clears start-up flags around the hub's notifications and owns their registry.
 */
#include "profile/SystemController.h"

#include "profile/SystemVariable.h"

void SystemController::LoadingComplete() {
    SystemVariable::loadFinish = true;
    loadingCompleteEvent.Raise();
}

void SystemController::CancelUpdate() {
    SystemVariable::updateReady = false;
}

engine::EventRegistry& SystemController::Events() {
    // Built on the first call, so static initialisation order doesn't matter.
    static engine::EventRegistry events;
    return events;
}

void SystemController::ClearAllSubscribers() {
    Events().ClearAll();
}
