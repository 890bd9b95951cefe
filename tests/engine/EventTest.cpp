#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;

namespace {
struct Listener {
    std::vector<std::string>* log;
    std::string id;
    void OnHit(int v) { log->push_back(id + ":" + std::to_string(v)); }
    void OnOther(int v) { log->push_back(id + "-other:" + std::to_string(v)); }
};
}  // namespace

TEST(EventTest, RaiseCallsHandlersInSubscriptionOrderAndEmptyDoesNothing) {
    Event<int> e;
    e.Raise(1);  // no handler: nothing
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    e.Add(&a, &Listener::OnHit);
    e.Add(&b, &Listener::OnHit);
    e.Add(&a, &Listener::OnOther);
    e.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "a-other:7"}));
}

TEST(EventTest, RemoveDeletesTheLastEqualPairOnlyAndIgnoresAbsent) {
    Event<int> e;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    e.Add(&a, &Listener::OnHit);
    e.Add(&b, &Listener::OnHit);
    e.Add(&a, &Listener::OnHit);
    e.Remove(&b, &Listener::OnOther);  // absent pair: nothing
    e.Remove(&a, &Listener::OnOther);  // same subscriber, other handler: nothing
    EXPECT_EQ(e.Count(), 3u);
    e.Remove(&a, &Listener::OnHit);  // the last a:OnHit goes
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
    e.Remove(&a, &Listener::OnHit);
    e.Remove(&a, &Listener::OnHit);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    Event<> e;
    std::vector<std::string> log;
    struct Self {
        Event<>* e;
        std::vector<std::string>* log;
        int calls = 0;
        void Handle() {
            log->push_back("self");
            if (++calls == 1) {
                e->Remove(this, &Self::Handle);  // removed during the raise: still called this time
                e->Add(this, &Self::Late);
            }
        }
        void Late() { log->push_back("late"); }
    } self{&e, &log};
    struct Other {
        std::vector<std::string>* log;
        void Handle() { log->push_back("other"); }
    } other{&log};
    e.Add(&self, &Self::Handle);
    e.Add(&other, &Other::Handle);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other"}));
    log.clear();
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"other", "late"}));
}

TEST(EventTest, NestedRaiseWorks) {
    Event<int> e;
    std::vector<int> seen;
    e.Add(&seen, 1, [&](int depth) {
        seen.push_back(depth);
        if (depth < 3) e.Raise(depth + 1);
    });
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(EventTest, FreeFunctionsAndKeyedLambdasHaveIdentity) {
    static int hits = 0;
    struct F {
        static void Hit() { ++hits; }
    };
    Event<> e;
    int token = 0;
    e.Add(&F::Hit);
    e.Add(&token, 5, [] { hits += 10; });
    e.Raise();
    EXPECT_EQ(hits, 11);
    e.Remove(&token, 6);  // other key: nothing
    e.Remove(&F::Hit);
    e.Raise();
    EXPECT_EQ(hits, 21);
    e.Remove(&token, 5);
    EXPECT_TRUE(e.Empty());
}
