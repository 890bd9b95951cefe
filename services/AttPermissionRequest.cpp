/*
 * Logs that this platform has no tracking-consent prompt, unless RegisterSingleton turns the
 * object down.
 */
#include "services/AttPermissionRequest.h"

#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"

void AttPermissionRequest::Awake() {
    if (!RegisterSingleton()) return;
    engine::Log::Debug("[DEBUG] AttPermissionRequest: no tracking-consent prompt on " +
                       engine::AppInfo::Platform());
}
