#pragma once
// A roll of events that enlist themselves, so a hub can count or clear the handlers of all its events
// without a hand-kept list of them.
//
//   class Hub {
//   public:
//       static engine::EventRegistry& Events();  // a function-local static, so it exists first
//       template <class... Args>
//       using HubEvent = engine::ListedEvent<Hub, Args...>;
//       static inline HubEvent<int> onSomethingEvent;  // enlisted by being declared
//   };
//
// Events enlist when constructed and leave when destroyed. Main thread only.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class EventRegistry {
public:
    // What the registry sees of an event.
    class Member {
    public:
        virtual size_t ListedHandlerCount() const = 0;
        virtual void ClearListed() = 0;

    protected:
        ~Member() = default;
    };

    void Enlist(Member& member) { m_members.push_back(&member); }
    void Leave(Member& member) {
        m_members.erase(std::remove(m_members.begin(), m_members.end(), &member), m_members.end());
    }

    // Events enlisted now.
    size_t EventCount() const { return m_members.size(); }
    // Handlers over every enlisted event.
    size_t HandlerCount() const {
        size_t count = 0;
        for (const Member* m : m_members) count += m->ListedHandlerCount();
        return count;
    }
    // Empties every enlisted event; their subscriptions become inert.
    void ClearAll() {
        for (Member* m : m_members) m->ClearListed();
    }

private:
    std::vector<Member*> m_members;
};

// An Event enlisted in Tag::Events() for its whole life.
template <class Tag, class... Args>
class ListedEvent final : public Event<Args...>, private EventRegistry::Member {
public:
    ListedEvent() { Tag::Events().Enlist(*this); }
    ~ListedEvent() { Tag::Events().Leave(*this); }

private:
    size_t ListedHandlerCount() const override { return this->Count(); }
    void ClearListed() override { this->Clear(); }
};

}  // namespace engine
