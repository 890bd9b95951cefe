#pragma once
// The analytics sender's tests: a sender over a data folder of the test's own with short retry
// pauses, and events numbered by an "i" parameter so a test can say which ones arrived.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServiceTestKit.h"
#include "engine/core/World.h"
#include "services/AnalyticsSender.h"

class SenderFixture : public ::testing::Test {
protected:
    SenderFixture(double retryMinSeconds, double retryMaxSeconds)
        : m_retryMinSeconds(retryMinSeconds), m_retryMaxSeconds(retryMaxSeconds) {}

    void SetUp() override {
        engine::World::Get().Reset();
        AnalyticsSender::CloseAll();
    }
    void TearDown() override {
        AnalyticsSender::CloseAll();
        engine::WebRequests::WaitAll(servicetest::kPatienceSeconds);
        engine::World::Get().Reset();
    }
    std::unique_ptr<AnalyticsSender> Make(const std::string& url, const std::string& stream = "analytics") {
        auto sender = std::make_unique<AnalyticsSender>(stream, m_folder.path(), url);
        sender->retryMinSeconds = m_retryMinSeconds;
        sender->retryMaxSeconds = m_retryMaxSeconds;
        return sender;
    }
    static void SendNumbered(AnalyticsSender& sender, int from, int to) {
        for (int i = from; i < to; ++i) sender.Send("event", nlohmann::json{{"i", i}});
    }
    // The events' numbers in the order given.
    static std::vector<int> Numbers(const std::vector<nlohmann::json>& events) {
        std::vector<int> out;
        for (const nlohmann::json& e : events) out.push_back(e["params"].value("i", -1));
        return out;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i < to; ++i) out.push_back(i);
        return out;
    }

    servicetest::TempDataFolder m_folder;

private:
    double m_retryMinSeconds;
    double m_retryMaxSeconds;
};
