/*
 * Drives the frame loop and the life of components through it. Building defers wake-up until the
 * outermost EndBuild, whose Activate calls Awake and OnEnable and queues Start for the next
 * RunStarts. Step walks the awake components by index for Update and LateUpdate. Destroy only
 * marks and queues; ProcessDestroys later runs the teardown hooks and frees the memory. Entries
 * that go away during a frame are nulled in place, and Compact closes the holes once the walks are
 * over.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/PausableClock.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

namespace {
World::DestroyNotes g_destroyNotes;
}  // namespace

void World::SetDestroyNotes(DestroyNotes notes) {
    g_destroyNotes = notes;
}

World& World::Get() {
    static World world;
    return world;
}

World::World()
    : m_active(std::make_unique<Scene>("Untitled")),
      m_persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    m_active->m_loaded = true;
    m_persistent->m_loaded = true;
}

World::~World() = default;

void World::AddSystem(FramePhase phase, const void* owner, std::function<void()> run) {
    m_systems.push_back(System{phase, owner, std::move(run)});
}

void World::RemoveSystems(const void* owner) {
    std::erase_if(m_systems, [owner](const System& s) { return s.owner == owner; });
}

void World::RunPhase(FramePhase phase) {
    // Index loop: a system may add another.
    for (size_t i = 0; i < m_systems.size(); ++i)
        if (m_systems[i].phase == phase) {
            // Called through a copy, because a system added from inside the call can reallocate
            // m_systems and destroy the stored function while it runs.
            auto run = m_systems[i].run;
            run();
        }
}

size_t World::behaviourCount() const {
    return static_cast<size_t>(
        std::count_if(m_behaviours.begin(), m_behaviours.end(), [](Component* c) { return c; }));
}

void World::BeginBuild() {
    ++m_buildDepth;
}

// Only the outermost build wakes anything. With two nested builds the depth goes 2, 1, 0: the
// inner call just records its root, and the outer one activates both in recorded order.
void World::EndBuild(GameObject* root) {
    if (root) m_builtRoots.push_back(root);
    if (--m_buildDepth > 0) return;
    std::vector<GameObject*> roots;
    // Emptied before any hook runs, so an Awake that builds something itself records into a fresh
    // list and not into the one being walked.
    roots.swap(m_builtRoots);
    for (GameObject* r : roots)
        if (r->activeInHierarchy() && !r->m_tornDown) Activate(r);
}

// The flag is set before Awake, so a hook that reaches Activate again cannot wake the component
// twice. m_slot remembers the list position, which lets teardown null the entry without a search.
void World::WakeComponent(Component* c) {
    if (c->m_awoken) return;
    c->m_awoken = true;
    c->m_slot = m_behaviours.size();
    m_behaviours.push_back(c);
    c->Awake();
}

// m_enabledState records that OnEnable is being delivered, while m_enabled is the setting Activate
// compares it with. m_pendingStart keeps a component that is switched off and on again before its
// Start from being queued twice.
void World::EnableComponent(Component* c) {
    c->m_enabledState = true;
    if (!c->m_started && !c->m_pendingStart) {
        c->m_pendingStart = true;
        m_pendingStart.push_back(c);
    }
    c->OnEnable();
}

void World::DisableComponent(Component* c) {
    c->m_enabledState = false;
    c->OnDisable();
}

void World::Activate(GameObject* object) {
    if (!object->activeInHierarchy() || object->m_tornDown) return;
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < object->m_components.size(); ++i) {
        Component* c = object->m_components[i].get();
        // Checked again for each component, since the previous one's hook may have deactivated the
        // object.
        if (!object->activeInHierarchy()) return;
        if (c->m_destroyed) continue;
        if (!c->m_awoken) WakeComponent(c);
        if (c->m_enabled && !c->m_enabledState && object->activeInHierarchy()) EnableComponent(c);
    }
    // Copied because hooks can change m_children; the parentObject test below then skips a child
    // moved elsewhere meanwhile.
    std::vector<GameObject*> kids;
    for (const auto& k : object->m_children) kids.push_back(k.get());
    for (GameObject* k : kids)
        if (k->parentObject() == object && k->activeSelf()) Activate(k);
}

void World::Deactivate(GameObject* object) {
    for (size_t i = 0; i < object->m_components.size(); ++i) {
        Component* c = object->m_components[i].get();
        if (c->m_enabledState) DisableComponent(c);
        RoutineScheduler::Get().StopOwner(c);
    }
    std::vector<GameObject*> kids;
    for (const auto& k : object->m_children) kids.push_back(k.get());
    for (GameObject* k : kids)
        if (k->parentObject() == object) Deactivate(k);
}

// With a delay the object is only queued and keeps running: at time 10 with a delay of 2.5 it
// falls due at 12.5. Without one the subtree is marked at once, and a repeated immediate request
// is dropped.
void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->m_tornDown) return;
    if (delaySeconds <= 0.0f) {
        if (object->IsDestroyRequested()) return;
        // The whole subtree stops updating now; it is torn down at the end of the frame.
        std::vector<GameObject*> stack{object};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->MarkDestroyRequested();
            if (g_destroyNotes.object) g_destroyNotes.object(g);
            for (const auto& k : g->m_children) stack.push_back(k.get());
        }
    }
    // The token tells later whether the target still exists, which the raw pointer cannot.
    m_destroys.push_back(
        PendingDestroy{object->AliveToken(), object, nullptr, Time::time + std::max(0.0f, delaySeconds)});
}

void World::Destroy(Component* component) {
    if (!component || component->m_destroyed || component->IsDestroyRequested()) return;
    component->MarkDestroyRequested();
    if (g_destroyNotes.component) g_destroyNotes.component(component);
    m_destroys.push_back(PendingDestroy{component->AliveToken(), nullptr, component, Time::time});
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->root();
    if (root->scene() == m_persistent.get()) return;
    if (!root->scene()) return;
    auto owned = root->scene()->TakeRoot(root);
    if (!owned) return;
    m_persistent->AddRoot(std::move(owned));
    root->SetSceneRecursive(m_persistent.get());
    // Moved out of a scene being built: the build's wake-up walks only that scene's roots.
    if (m_buildDepth > 0) m_builtRoots.push_back(root);
}

// OnDisable comes before OnDestroy, and OnDestroy goes only to components that had Awake. Routines
// are stopped a second time because OnDestroy may have started new ones.
void World::TearDownComponent(Component* c) {
    if (c->m_destroyed) return;
    if (c->m_enabledState) DisableComponent(c);
    RoutineScheduler::Get().StopOwner(c);
    if (c->m_awoken) c->OnDestroy();
    c->m_destroyed = true;
    RoutineScheduler::Get().StopOwner(c);
    // Nulled rather than erased, so the index loops in Step stay valid. The identity test covers a
    // component that already left the list because it has neither update hook; its old slot may
    // belong to another by now.
    if (c->m_awoken && c->m_slot < m_behaviours.size() && m_behaviours[c->m_slot] == c) {
        m_behaviours[c->m_slot] = nullptr;
        m_needsCompact = true;
    }
    if (c->m_pendingStart) {
        std::replace(m_pendingStart.begin(), m_pendingStart.end(), c, static_cast<Component*>(nullptr));
        c->m_pendingStart = false;
    }
    c->KillToken();
}

void World::TearDown(GameObject* object) {
    if (object->m_tornDown) return;
    // Disable the whole subtree first, then destroy it, parents before children.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        // Pushed in reverse so that the stack pops siblings in their own order: a root with
        // children A and B yields root, A, everything below A, then B.
        for (auto it = g->m_children.rbegin(); it != g->m_children.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* g : order) {
        // Set on the whole subtree before the first hook, so a hook that calls Destroy or Activate
        // on one of these objects has no effect.
        g->m_tornDown = true;
        g->MarkDestroyRequested();
        // Objects that went through an immediate Destroy were already announced there, so a
        // listener must accept the same object twice.
        if (g_destroyNotes.object) g_destroyNotes.object(g);
    }
    for (GameObject* g : order)
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            if (c->m_enabledState) DisableComponent(c);
        }
    for (GameObject* g : order)
        for (size_t i = 0; i < g->m_components.size(); ++i) TearDownComponent(g->m_components[i].get());
    for (GameObject* g : order) g->KillToken();

    // Release the memory: detach from whoever owns it.
    std::unique_ptr<GameObject> owned;
    if (GameObject* p = object->parentObject()) {
        auto& kids = p->m_children;
        for (auto it = kids.begin(); it != kids.end(); ++it)
            if (it->get() == object) {
                owned = std::move(*it);
                kids.erase(it);
                break;
            }
    } else if (object->scene()) {
        owned = object->scene()->TakeRoot(object);
    }
    owned.reset();
}

void World::ProcessDestroys() {
    // Destroy hooks may destroy more; keep going until nothing due is left.
    for (int guard = 0; guard < 64 && !m_destroys.empty(); ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : m_destroys) (d.atTime <= Time::time + 1e-9 ? due : later).push_back(d);
        // Swapped before the hooks run, so their new requests go to m_destroys for the next round
        // and leave the batch being walked alone.
        m_destroys.swap(later);
        if (due.empty()) break;
        for (auto& d : due) {
            // An earlier entry of the same batch may have taken this one down, as when a parent
            // and its child were both queued.
            if (d.alive.expired()) continue;
            if (d.object) {
                TearDown(d.object);
            } else if (d.component) {
                GameObject* g = d.component->gameObject();
                TearDownComponent(d.component);
                auto& list = g->m_components;
                for (auto it = list.begin(); it != list.end(); ++it)
                    if (it->get() == d.component) {
                        list.erase(it);
                        break;
                    }
            }
        }
    }
}

// Slides live entries down and keeps their order: A, null, C becomes A, C, and C's m_slot goes
// from 2 to 1. A walk in progress could skip entries, so call it only outside the loops.
void World::Compact() {
    if (!m_needsCompact) return;
    size_t w = 0;
    for (size_t r = 0; r < m_behaviours.size(); ++r) {
        if (Component* c = m_behaviours[r]) {
            c->m_slot = w;
            m_behaviours[w++] = c;
        }
    }
    m_behaviours.resize(w);
    std::erase(m_pendingStart, nullptr);
    m_needsCompact = false;
}

void World::RunStarts() {
    if (m_pendingStart.empty()) return;
    std::vector<Component*> pending;
    // A component enabled by one of the Start calls below lands in the emptied list and waits for
    // the next frame.
    pending.swap(m_pendingStart);
    for (Component* c : pending) {
        if (!c) continue;
        if (c->m_destroyed || c->m_started) {
            c->m_pendingStart = false;
            continue;
        }
        if (c->isActiveAndEnabled() && !c->gameObject()->IsDestroyRequested()) {
            c->m_pendingStart = false;
            c->m_started = true;
            c->Start();
        } else {
            // Its m_pendingStart flag stays true, so enabling it again adds no second entry.
            m_pendingStart.push_back(c);  // starts once it is enabled again
        }
    }
}

void World::Step(float realSeconds) {
    Time::Advance(realSeconds);
    RoutineScheduler::Get().SetFrameOpen(true);
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Physics);

    RunStarts();
    // Fixed before the loop: components woken by an Update are appended past it and wait.
    size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_behaviours[i];
        if (c && !c->m_noUpdate && c->m_started && c->isActiveAndEnabled() &&
            !c->gameObject()->IsDestroyRequested())
            c->Update();
    }

    PausableClock::TickAll();  // before routines resume, so every reader of the frame sees one value
    RoutineScheduler::Get().RunFramePhase();
    RunPhase(FramePhase::Tween);

    count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_behaviours[i];
        if (!c) continue;
        if (c->m_noUpdate && c->m_noLateUpdate) {
            // Neither hook does anything: leave the list, so later frames do not even touch it.
            m_behaviours[i] = nullptr;
            m_needsCompact = true;
            continue;
        }
        if (!c->m_noLateUpdate && c->m_started && c->isActiveAndEnabled() &&
            !c->gameObject()->IsDestroyRequested())
            c->LateUpdate();
    }

    if (renderThisFrame) RunPhase(FramePhase::Render);
    RoutineScheduler::Get().RunEndOfFrame();

    ProcessDestroys();
    RunPhase(FramePhase::EndOfFrame);
    Compact();
    ++Time::frameCount;
    RoutineScheduler::Get().SetFrameOpen(false);
}

// The old roots finish their teardown hooks before the new scene exists. The build depth then
// holds back Awake until build has returned, so hooks see the finished scene.
void World::SwitchScene(const std::string& name, const std::function<void(Scene&)>& build) {
    auto roots = m_active->GetRootGameObjects();
    for (GameObject* r : roots) TearDown(r);
    ProcessDestroys();
    m_active->m_loaded = false;
    m_active = std::make_unique<Scene>(name);
    m_active->m_loaded = true;
    BeginBuild();
    if (build) build(*m_active);
    for (GameObject* r : m_active->GetRootGameObjects()) m_builtRoots.push_back(r);
    EndBuild(nullptr);
    Compact();
}

// Teardown runs while the scenes still own their objects; the lists are cleared afterwards.
// Systems and destroy notes stay registered.
void World::Reset() {
    for (Scene* s : {m_active.get(), m_persistent.get()}) {
        auto roots = s->GetRootGameObjects();
        for (GameObject* r : roots) TearDown(r);
    }
    m_destroys.clear();
    m_active = std::make_unique<Scene>("Untitled");
    m_active->m_loaded = true;
    m_persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    m_persistent->m_loaded = true;
    RoutineScheduler::Get().Clear();
    m_needsCompact = true;
    Compact();
    m_behaviours.clear();
    m_pendingStart.clear();
    m_buildDepth = 0;
    m_builtRoots.clear();
    Time::Reset();
}

void Destroy(GameObject* object, float delaySeconds) {
    World::Get().Destroy(object, delaySeconds);
}
void Destroy(Component* component) {
    World::Get().Destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
    World::Get().DontDestroyOnLoad(object);
}

}  // namespace engine
