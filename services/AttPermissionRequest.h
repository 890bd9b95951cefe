#pragma once
// The place of the tracking-consent request. None of the platforms built for asks for one, so it
// only keeps its object across scenes and says so once in the log.
#include "profile/Singleton.h"

class AttPermissionRequest : public Singleton<AttPermissionRequest> {
public:
    void Awake() override;
};
