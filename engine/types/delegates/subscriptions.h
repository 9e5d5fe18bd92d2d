// The listeners one owner has added to events, each taken off again when the set ends them or is destroyed:
// the owner keeps the set as a member, so that no listener outlives the object it names. Taking a listener
// off only compares holders and calls nothing of the owner, so a base class may end the listeners that name
// a derived part already destroyed. Not copyable: a copy of the owner listens to nothing. One thread at a
// time, as the events themselves.
#pragma once

#include <functional>
#include <vector>

namespace Vellum
{
class Subscriptions
{
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { EndAll(); }

    // Adds object's method to event (an Event0 to Event7) until EndAll; the event must outlive that.
    template <typename Event, typename T, typename M>
    void Add(Event& event, T* object, M method)
    {
        event.Add(object, method);
        m_ends.push_back([&event, object, method] { event.Remove(object, method); });
    }

    // Takes every listener off, in the order they were added.
    void EndAll()
    {
        for (const std::function<void()>& end : m_ends)
        {
            end();
        }
        m_ends.clear();
    }

    bool IsEmpty() const { return m_ends.empty(); }

private:
    std::vector<std::function<void()>> m_ends;
};
} // namespace Vellum
