#include "play/EndGameOffer.h"

#include <string>

#include "engine/core/Log.h"
#include "hubs/GameController.h"
#include "play/EndGamePopups.h"
#include "profile/MainModel.h"

void EndGameOffer::Awake() {
    subscriptions += GameController::onFinishEvent.Add(this, &EndGameOffer::OnGameFinished);
}

void EndGameOffer::OnEnable() {
    PopupBase::OnEnable();
    Show();
}

void EndGameOffer::Show() {
    StopCountDown();
    m_dropped = MainModel::IsGameFinished();
    if (m_dropped) {
        // Queued behind the end of its game: nothing to offer. The manager is still opening it, so
        // the close waits a frame.
        engine::Log::Info(std::string(m_name) + ": the game has finished; the offer closes unseen");
        EndGamePopups::HideAtOnce(*this);
        StartRoutine(CloseNextFrame());
        return;
    }
    EndGamePopups::TakeTapsAgain(*this);
    const float seconds = Present();
    EndGamePopups::SetCountdownFill(m_barProcess.get(), 1.0f);
    m_timer.SetHold([this] { return HoldCount(); });
    m_timer.Start(seconds);
    m_countDown = StartRoutine(ICountDown());
}

engine::Routine EndGameOffer::ICountDown() {
    const float full = m_timer.length();
    if (full < 0.0f) co_return;  // nothing to count
    while (!m_timer.done()) {
        EndGamePopups::ShowCountdown(m_timeCountDown.get(), m_barProcess.get(), m_timer.remaining(), full);
        co_await engine::Wait::NextFrame();
    }
    m_countDown = {};  // cleared first: the time-out's own finish must not stop this routine
    EndGamePopups::ShowCountdown(m_timeCountDown.get(), m_barProcess.get(), 0.0f, full);
    EndGamePopups::FinishGame();
    Close();
}

engine::Routine EndGameOffer::CloseNextFrame() {
    co_await engine::Wait::NextFrame();
    Close();
}

void EndGameOffer::StopCountDown() {
    StopRoutine(m_countDown);
    m_timer.Stop();
}

void EndGameOffer::OnGameFinished() {
    // Finished from elsewhere while the offer is up: there is nothing left to offer.
    if (isActiveAndEnabled() && !isClosing()) {
        StopCountDown();
        Close();
    }
}
