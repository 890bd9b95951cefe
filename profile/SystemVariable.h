#pragma once
// Process-wide start-up flags, all false at process start. Main thread only.
class SystemVariable {
public:
    static inline bool assetReady = false;   // kept for the stored layout; nothing sets or reads it
    static inline bool updateReady = false;  // cleared by SystemController::CancelUpdate
    static inline bool analyticsReady =
        false;                              // the analytics / remote-configuration service passed its check
    static inline bool loadFinish = false;  // the loading screen finished (SystemController::LoadingComplete)

    // Every flag back to false (tests, a fresh start).
    static void ResetToProcessStart();
};
