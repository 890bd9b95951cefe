#pragma once
// Multicast callback of the game's hubs and widgets, and the subscriptions that own its handlers.
// - Add appends a handler (duplicates included) and returns the Subscription that owns it: the
//   handler stays in the list exactly as long as the subscription lives. Keep it as a member of the
//   object the handler calls, so the handler goes with that object.
// - Raise calls a snapshot of the list in order: a handler added during a raise is first called by
//   the next raise; nested raises work.
// - A subscription dropped during a raise takes effect at once: its handler is not called later in
//   that raise either, since its owner may be gone.
// - Either may die first: an event destroyed before its subscriptions leaves them inert, and a
//   subscription that outlives its event drops nothing.
// - Clear empties the list; the subscriptions of the cleared handlers become inert.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event;

namespace detail {
// The list side of a subscription: what it asks to forget its handler.
class HandlerList {
public:
    virtual void Drop(uint64_t id) = 0;
    virtual bool Holds(uint64_t id) const = 0;

protected:
    ~HandlerList() = default;
};

// Shared by a subscription (owner) and its list entry (weak): the entry is skipped once it expires.
struct SubscriptionLink {
    std::weak_ptr<HandlerList> list;
    uint64_t id = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_link = std::move(other.m_link);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the handler now (even inside a raise); nothing when already reset or the event is gone.
    void Reset() {
        if (!m_link) return;
        const std::weak_ptr<detail::HandlerList> list = m_link->list;
        const uint64_t id = m_link->id;
        m_link.reset();  // from here the event skips the handler, even in a raise in progress
        if (std::shared_ptr<detail::HandlerList> live = list.lock()) live->Drop(id);
    }
    // True while the handler is in the list of a live event (not reset, cleared or outlived).
    bool Active() const {
        if (!m_link) return false;
        std::shared_ptr<detail::HandlerList> live = m_link->list.lock();
        return live && live->Holds(m_link->id);
    }

private:
    template <class... Args>
    friend class Event;
    explicit Subscription(std::shared_ptr<detail::SubscriptionLink> link) : m_link(std::move(link)) {}

    std::shared_ptr<detail::SubscriptionLink> m_link;
};

// Subscriptions held together and dropped together (on Clear or with the bag).
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription subscription) {
        m_list.push_back(std::move(subscription));
        return *this;
    }
    void Clear() { m_list.clear(); }
    bool Empty() const { return m_list.empty(); }
    size_t Size() const { return m_list.size(); }

private:
    std::vector<Subscription> m_list;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C>
    Subscription Add(C* subscriber, void (C::*method)(Args...)) {
        return Append([subscriber, method](Args... args) { (subscriber->*method)(args...); });
    }
    // A free function or a lambda.
    template <class F>
    requires std::invocable<F&, Args...> Subscription Add(F&& handler) {
        return Append(Handler(std::forward<F>(handler)));
    }

    // Calls every live handler of the list as it is now, in subscription order. No handler: nothing.
    void Raise(Args... args) const {
        if (!m_list || m_list->entries->empty()) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = m_list->entries;
        for (const Entry& e : *snapshot)
            if (!e.owner.expired()) e.handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t Count() const { return m_list ? m_list->entries->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        if (m_list) m_list->entries = std::make_shared<std::vector<Entry>>();
    }

private:
    struct Entry {
        std::weak_ptr<const detail::SubscriptionLink> owner;
        uint64_t id;
        Handler handler;
    };

    // Held by the event; subscriptions see it weakly, so it may go first.
    struct List final : detail::HandlerList {
        // Copy-on-write so a raise in progress keeps iterating its own snapshot.
        std::shared_ptr<std::vector<Entry>> entries = std::make_shared<std::vector<Entry>>();
        uint64_t nextId = 1;

        std::vector<Entry>& Writable() {
            if (entries.use_count() > 1) entries = std::make_shared<std::vector<Entry>>(*entries);
            return *entries;
        }
        void Drop(uint64_t id) override {
            for (size_t i = 0; i < entries->size(); ++i) {
                if ((*entries)[i].id != id) continue;
                std::vector<Entry>& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
        bool Holds(uint64_t id) const override {
            for (const Entry& e : *entries)
                if (e.id == id) return true;
            return false;
        }
    };

    Subscription Append(Handler handler) {
        if (!m_list) m_list = std::make_shared<List>();
        auto link = std::make_shared<detail::SubscriptionLink>();
        link->list = m_list;
        link->id = m_list->nextId++;
        m_list->Writable().push_back(Entry{link, link->id, std::move(handler)});
        return Subscription(std::move(link));
    }

    std::shared_ptr<List> m_list;
};

}  // namespace engine
