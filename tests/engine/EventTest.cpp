/*
 * Pins down how an event calls its handlers and how the handles returned by Add control them. A
 * test adds handlers that write to a log or a counter, drops some of them, raises, and compares
 * the record, so a lost, extra or misplaced call fails it. Some handlers change the list while a
 * raise is walking it, and some handles outlive the event they came from. The last test covers
 * events that join a shared registry through their hub type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventRegistry.h"

using engine::Event;
using engine::Subscription;
using engine::Subscriptions;

namespace {
// Writes its id and the value into a log it does not own, so the log must outlive every raise that
// reaches it. The two methods leave different marks, such as "a:7" and "a-other:7", which tells
// apart handlers on the same object.
struct Listener {
    std::vector<std::string>* log;
    std::string id;
    void OnHit(int v) { log->push_back(id + ":" + std::to_string(v)); }
    void OnOther(int v) { log->push_back(id + "-other:" + std::to_string(v)); }
};
}  // namespace

// The first and last handlers are the same pair, so merging duplicates would give three entries
// and grouping by object would break the order.
TEST(EventTest, RaiseCallsHandlersInSubscriptionOrderAndEmptyDoesNothing) {
    Event<int> e;
    e.Raise(1);  // no handler: nothing
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Subscriptions subs;
    subs += e.Add(&a, &Listener::OnHit);
    subs += e.Add(&b, &Listener::OnHit);
    subs += e.Add(&a, &Listener::OnOther);
    subs += e.Add(&a, &Listener::OnHit);  // duplicates are kept
    e.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "a-other:7", "a:7"}));
    EXPECT_EQ(e.Count(), 4u);
}

TEST(EventTest, DestroyingOrResettingTheSubscriptionRemovesOnlyItsHandler) {
    Event<int> e;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Subscription first = e.Add(&a, &Listener::OnHit);
    Subscription middle = e.Add(&b, &Listener::OnHit);
    {
        // If removal went by object and method instead of by handle, leaving this scope would take
        // first with it and the count below would be 1.
        Subscription scoped = e.Add(&a, &Listener::OnHit);  // the same pair again
        EXPECT_EQ(e.Count(), 3u);
    }
    EXPECT_EQ(e.Count(), 2u);
    middle.Reset();
    middle.Reset();  // already gone: nothing
    EXPECT_FALSE(middle.Active());
    EXPECT_TRUE(first.Active());
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
}

TEST(EventTest, AMovedSubscriptionKeepsItsHandler) {
    Event<int> e;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Subscription original = e.Add(&a, &Listener::OnHit);
    Subscription moved = std::move(original);
    EXPECT_FALSE(original.Active());  // NOLINT(bugprone-use-after-move): a moved-from one holds nothing
    original.Reset();                 // and resetting it removes nothing
    EXPECT_TRUE(moved.Active());

    std::vector<Subscription> kept;
    kept.push_back(std::move(moved));
    kept.push_back(e.Add(&b, &Listener::OnHit));
    kept.reserve(64);  // the vector moves its elements
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));

    // Assigning over a live subscription drops the handler it held.
    kept[0] = e.Add(&b, &Listener::OnOther);
    log.clear();
    e.Raise(3);
    // The replacement was added after b's first handler, so it runs second although its handle
    // sits in slot 0.
    EXPECT_EQ(log, (std::vector<std::string>{"b:3", "b-other:3"}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(EventTest, AHandlerDroppedDuringARaiseIsNotCalledLaterInThatRaise) {
    Event<> e;
    std::vector<std::string> log;
    auto victim = std::make_unique<Listener>(Listener{&log, "victim"});
    // Declared ahead of killer so that its lambda can reach it, and filled in only afterwards,
    // which puts the victim behind killer in call order.
    Subscription victimSub;
    Subscription killer = e.Add([&] {
        log.push_back("killer");
        victimSub.Reset();  // its owner goes with it
        victim.reset();
    });
    victimSub = e.Add([&] { victim->OnHit(0); });  // would read a dead object if called
    Subscription last = e.Add([&] { log.push_back("last"); });
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "last"}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(EventTest, AHandlerAddedDuringARaiseIsCalledFromTheNextRaise) {
    Event<> e;
    std::vector<std::string> log;
    Subscriptions late;
    Subscription self = e.Add([&] {
        log.push_back("self");
        // Without this check each raise would add one more handler.
        if (late.Empty()) late += e.Add([&] { log.push_back("late"); });
    });
    Subscription other = e.Add([&] { log.push_back("other"); });
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other"}));
    log.clear();
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other", "late"}));
}

TEST(EventTest, AHandlerMayDropItselfWhileRunning) {
    Event<int> e;
    std::vector<int> seen;
    Subscription once;
    once = e.Add([&](int v) {
        once.Reset();  // the lambda object stays alive until the raise ends
        // This reads a capture after the handler was dropped, so it depends on the lambda
        // outliving its own removal.
        seen.push_back(v);
    });
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(e.Empty());
}

TEST(EventTest, NestedRaiseWorks) {
    Event<int> e;
    std::vector<int> seen;
    Subscription sub = e.Add([&](int depth) {
        seen.push_back(depth);
        // Raise(1) goes 1, 2, 3 deep and stops there because 3 < 3 is false.
        if (depth < 3) e.Raise(depth + 1);
    });
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(EventTest, FreeFunctionsAndLambdasAreHandlersToo) {
    static int hits = 0;
    struct F {
        static void Hit() { ++hits; }
    };
    // A static keeps its value when the test is run repeatedly in one process.
    hits = 0;
    Event<> e;
    Subscription function = e.Add(&F::Hit);
    // Adding 10 where Hit adds 1 shows which handler ran: 1 + 10 = 11, then 10 more once Hit is
    // gone makes 21.
    Subscription lambda = e.Add([] { hits += 10; });
    e.Raise();
    EXPECT_EQ(hits, 11);
    function.Reset();
    e.Raise();
    EXPECT_EQ(hits, 21);
    lambda.Reset();
    EXPECT_TRUE(e.Empty());
}

TEST(EventTest, AnEventDestroyedBeforeItsSubscriptionsLeavesThemInert) {
    Subscription outlives;
    Subscriptions bag;
    int hits = 0;
    {
        Event<int> e;
        outlives = e.Add([&](int) { ++hits; });
        bag += e.Add([&](int) { ++hits; });
        e.Raise(0);
        EXPECT_TRUE(outlives.Active());
    }
    EXPECT_EQ(hits, 2);
    EXPECT_FALSE(outlives.Active());
    outlives.Reset();  // the event is gone: nothing to touch
    bag.Clear();
}

TEST(EventTest, ClearEmptiesTheListAndTheSubscriptionsGoInert) {
    Event<int> e;
    int hits = 0;
    Subscription a = e.Add([&](int) { ++hits; });
    Subscription b = e.Add([&](int) { ++hits; });
    e.Clear();
    EXPECT_TRUE(e.Empty());
    EXPECT_FALSE(a.Active());
    e.Raise(1);
    EXPECT_EQ(hits, 0);
    Subscription c = e.Add([&](int) { ++hits; });
    a.Reset();  // its handler is long gone; the new one stays
    e.Raise(1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, ABagDropsAllItsSubscriptionsTogether) {
    Event<int> e;
    Event<> other;
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Subscription stays = e.Add(&a, &Listener::OnOther);
    {
        Subscriptions bag;
        bag += e.Add(&a, &Listener::OnHit);
        bag += other.Add([&] { log.push_back("other"); });
        EXPECT_EQ(bag.Size(), 2u);
        // Two in e (stays and the bag's own) plus one in other.
        EXPECT_EQ(e.Count() + other.Count(), 3u);
    }
    EXPECT_EQ(e.Count(), 1u);
    EXPECT_TRUE(other.Empty());
    e.Raise(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a-other:4"}));
}

namespace {
// A hub of its own for this test, so the counts below take in nothing from other registries. The
// registry is built on the first call.
struct TestHub {
    static engine::EventRegistry& Events() {
        static engine::EventRegistry events;
        return events;
    }
};
}  // namespace

TEST(EventRegistryTest, ListedEventsAreCountedAndClearedWithoutAList) {
    // Event counts are compared with this start value; the handler count below is absolute and
    // needs the hub to hold no other handlers.
    const size_t before = TestHub::Events().EventCount();
    int hits = 0;
    {
        engine::ListedEvent<TestHub, int> first;
        engine::ListedEvent<TestHub> second;
        EXPECT_EQ(TestHub::Events().EventCount(), before + 2);
        Subscriptions subs;
        subs += first.Add([&](int) { ++hits; });
        subs += first.Add([&](int) { ++hits; });
        subs += second.Add([&] { ++hits; });
        EXPECT_EQ(TestHub::Events().HandlerCount(), 3u);
        TestHub::Events().ClearAll();
        EXPECT_EQ(TestHub::Events().HandlerCount(), 0u);
        first.Raise(1);
        second.Raise();
        EXPECT_EQ(hits, 0);
    }
    EXPECT_EQ(TestHub::Events().EventCount(), before) << "a destroyed event leaves the roll";
}
