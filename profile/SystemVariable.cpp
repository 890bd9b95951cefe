/*
 * Puts the shared start-up flags back to their initial values.
 */
#include "profile/SystemVariable.h"

void SystemVariable::ResetToProcessStart() {
    assetReady = false;
    updateReady = false;
    analyticsReady = false;
    loadFinish = false;
}
