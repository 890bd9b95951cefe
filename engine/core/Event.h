#pragma once
// Multicast callback of the game's hubs.
// - Add appends a (subscriber, handler) pair, duplicates included.
// - Remove deletes the LAST equal pair; removing an absent pair does nothing.
// - Raise calls a snapshot of the list in order: handlers added or removed during a raise take effect
//   from the next raise; nested raises work.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    template <class C>
    void Add(C* subscriber, void (C::*method)(Args...)) {
        Append(subscriber, KeyOf(method),
               [subscriber, method](Args... args) { (subscriber->*method)(args...); });
    }
    template <class C>
    void Remove(C* subscriber, void (C::*method)(Args...)) {
        RemoveLast(subscriber, KeyOf(method));
    }

    void Add(void (*function)(Args...)) { Append(nullptr, KeyOf(function), function); }
    void Remove(void (*function)(Args...)) { RemoveLast(nullptr, KeyOf(function)); }

    // A lambda whose identity is (subscriber, key): remove it with the same pair.
    void Add(const void* subscriber, int key, Handler handler) {
        Append(subscriber, KeyOf(key), std::move(handler));
    }
    void Remove(const void* subscriber, int key) { RemoveLast(subscriber, KeyOf(key)); }

    // Calls every handler of the list as it is now, in subscription order. No handler: nothing happens.
    void Raise(Args... args) const {
        if (!m_entries || m_entries->empty()) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = m_entries;
        for (const Entry& e : *snapshot) e.handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t Count() const { return m_entries ? m_entries->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { m_entries.reset(); }

private:
    using Key = std::array<unsigned char, 32>;
    struct Entry {
        const void* subscriber;
        Key key;
        Handler handler;
    };

    template <class F>
    static Key KeyOf(const F& f) {
        static_assert(sizeof(F) + 1 <= sizeof(Key), "handler identity too large");
        Key k{};
        std::memcpy(k.data() + 1, &f, sizeof(F));
        k[0] = static_cast<unsigned char>(sizeof(F));
        return k;
    }

    // Copy-on-write so a raise in progress keeps iterating its own snapshot.
    std::vector<Entry>& Writable() {
        if (!m_entries) {
            m_entries = std::make_shared<std::vector<Entry>>();
        } else if (m_entries.use_count() > 1) {
            m_entries = std::make_shared<std::vector<Entry>>(*m_entries);
        }
        return *m_entries;
    }
    void Append(const void* subscriber, const Key& key, Handler handler) {
        Writable().push_back(Entry{subscriber, key, std::move(handler)});
    }
    void RemoveLast(const void* subscriber, const Key& key) {
        if (!m_entries) return;
        for (size_t i = m_entries->size(); i-- > 0;) {
            const Entry& e = (*m_entries)[i];
            if (e.subscriber == subscriber && e.key == key) {
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Entry>> m_entries;
};

}  // namespace engine
