// The documented lifecycle order, activation, destruction and handles.
#include "SceneTestSupport.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Drives objects through creation, activation, frames and destruction, and compares the calls
// their components receive with exact expected lists. Recorder components write into the fixture's
// `log`, which the tests clear between phases so that each comparison covers one phase. Later
// tests cover destruction from inside an update, lookup by name, path and tag, and messages
// between components.
TEST_F(SceneTest, OneFrameRunsTheHooksInTheDocumentedOrder) {
    GameObject* object = GameObject::Create("Kart");
    object->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    log.clear();
    runtime.Tick(0.02f);
    EXPECT_EQ(log, (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    log.clear();
    // Destroy only marks the object here. It still gets a full frame of updates, and the two
    // teardown hooks come after LateUpdate.
    Object::Destroy(object);
    runtime.Tick(0.02f);
    EXPECT_EQ(log, (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// Adding a component to an inactive object runs no hook; Awake is held back until the first
// activation. The parent finishes both Awake and OnEnable before the child gets its first call.
// The child keeps its own active flag throughout, and just its state in the hierarchy follows the
// parent.
TEST_F(SceneTest, InactiveObjectsWakeOnFirstActivationParentsFirst) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    parent->AddComponent<Recorder>(log, "p");
    child->AddComponent<Recorder>(log, "c");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (Log{"p.OnDisable", "c.OnDisable"}));
    log.clear();
    Frames(1);
    EXPECT_TRUE(log.empty()); // inactive: no Start, no updates
}

TEST_F(SceneTest, DisabledComponentsGetNoUpdatesAndStartWaitsForEnable) {
    GameObject* object = GameObject::Create("Crate");
    auto* recorder = object->AddComponent<Recorder>(log, "r");
    recorder->setEnabled(false);
    // Drops what creating and disabling the component logged, so the check below sees the two
    // frames alone.
    log.clear();
    Frames(2);
    EXPECT_TRUE(log.empty());
    recorder->setEnabled(true);
    Frames(1);
    // Start had not run before the component was disabled, so it is still owed and comes in the
    // first enabled frame, ahead of the updates.
    EXPECT_EQ(log, (Log{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(SceneTest, DestroyRunsChildrenBeforeParentsAndNullsHandles) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Recorder>(log, "p");
    auto* childRecorder = child->AddComponent<Recorder>(log, "c");
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childRef = childRecorder;
    Frames(1);
    log.clear();

    Object::Destroy(parent);
    EXPECT_TRUE(parentRef != nullptr); // still there until the frame ends
    // A frame of zero length still carries out pending destruction.
    runtime.Tick(0.0f);
    ASSERT_GE(log.size(), 4u);
    // The updates of the last frame may come first in the log, so just its last four entries are
    // compared.
    EXPECT_EQ(Log(log.end() - 4, log.end()),
              (Log{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(SceneTest, TimedDestroyWaitsForGameTime) {
    GameObject* smoke = GameObject::Create("Smoke");
    Ref<GameObject> handle = smoke;
    Object::Destroy(smoke, 1.0f);
    Frames(45); // 0.9 s
    EXPECT_TRUE(handle != nullptr);
    Time::setTimeScale(0.0f);
    Frames(50);
    EXPECT_TRUE(handle != nullptr); // paused game time
    Time::setTimeScale(1.0f);
    // Game time since the Destroy call reaches 51 x 0.02 = 1.02 s, past the delay of 1 s. Had the
    // 50 paused frames counted, the object would have gone before the check above.
    Frames(6);
    EXPECT_TRUE(handle == nullptr);
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
    GameObject* object = GameObject::Create("Kart");
    auto* recorder = object->AddComponent<Recorder>(log, "r");
    Object::Destroy(recorder);
    Frames(1);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("Kart"), object);
}

// Destroys another object, and creates one, from inside its Update.
class Mayhem : public Component {
public:
    // Cleared once Destroy has been called, because the pointer dangles after the frame ends.
    GameObject* victim = nullptr;
    // Doubles as a guard: once set, later updates create nothing more.
    GameObject* spawned = nullptr;
    void Update() override {
        if (victim) Object::Destroy(victim);
        victim = nullptr;
        if (!spawned) spawned = GameObject::Create("Spawned");
    }
};

// The first frame both removes and adds an object while the runtime is going through its
// components; the two frames after it run with the changed set.
TEST_F(SceneTest, CreatingAndDestroyingInsideUpdateIsSafe) {
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Recorder>(log, "v");
    auto* mayhem = GameObject::Create("Mayhem")->AddComponent<Mayhem>();
    mayhem->victim = victim;
    Frames(3);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_NE(GameObject::Find("Spawned"), nullptr);
}

TEST_F(SceneTest, ShutdownCallsApplicationQuitBeforeDestroy) {
    GameObject::Create("Kart")->AddComponent<Recorder>(log, "r");
    Frames(1);
    log.clear();
    // Shut down by hand, so that the log can be checked while the fixture is still alive.
    runtime.Shutdown();
    EXPECT_EQ(log, (Log{"r.OnApplicationQuit", "r.OnDisable", "r.OnDestroy"}));
}

// Transform::Find follows a path downwards from its own transform. GameObject::Find accepts a path
// that begins at any depth, so "Items/Item1" matches under Kart, while a leading slash ties the
// path to a root object. That is why "/Items" finds nothing.
TEST_F(SceneTest, FindByNamePathAndTag) {
    GameObject* kart = GameObject::Create("Kart");
    GameObject* items = GameObject::Create("Items");
    GameObject* item = GameObject::Create("Item1");
    items->transform()->SetParent(kart->transform());
    item->transform()->SetParent(items->transform());
    item->setTag("Pickup");
    EXPECT_EQ(kart->transform()->Find("Items/Item1"), item->transform());
    EXPECT_EQ(kart->transform()->Find("Items/Nothing"), nullptr);
    EXPECT_EQ(GameObject::Find("Items/Item1"), item);
    EXPECT_EQ(GameObject::Find("/Kart"), kart);
    EXPECT_EQ(GameObject::Find("/Items"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Pickup"), item);
    items->SetActive(false);
    EXPECT_EQ(GameObject::Find("Item1"), nullptr);                        // only active objects are found
    EXPECT_EQ(kart->transform()->Find("Items/Item1"), item->transform()); // children by path are
}

// Counts messages, with and without an argument.
class Listener : public Component {
public:
    Listener() {
        OnMessage("LoadTrack", [this] { ++loads; });
        // any_cast throws unless the value holds exactly an int, so senders of "Damage" must pass
        // an int.
        OnMessage("Damage", [this](const std::any& value) { damage += std::any_cast<int>(value); });
    }
    int loads = 0;
    int damage = 0;
};

// SendMessage stays on its own object, BroadcastMessage also goes down to children, and
// SendMessageUpwards also goes up to parents. The root therefore collects 3 from the broadcast and
// 2 from the child's message, 5 in all. A message without a handler is dropped quietly.
TEST_F(SceneTest, MessagesReachRegisteredHandlersAndUnknownOnesAreIgnored) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    auto* rootListener = root->AddComponent<Listener>();
    auto* childListener = child->AddComponent<Listener>();
    root->SendMessage("LoadTrack");
    root->SendMessage("NobodyListens");
    EXPECT_EQ(rootListener->loads, 1);
    EXPECT_EQ(childListener->loads, 0);
    root->BroadcastMessage("Damage", 3);
    EXPECT_EQ(childListener->damage, 3);
    child->SendMessageUpwards("Damage", 2);
    EXPECT_EQ(rootListener->damage, 5);
}

} // namespace
} // namespace engine::testing
