// A runtime with one empty scene per test, builders for physics objects, and a component that logs contacts.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        runtime.sceneManager().Register("Main", 0, nullptr);
        runtime.sceneManager().LoadScene("Main");
        runtime.sceneManager().ProcessRequests();
    }
    // Frames of one physics step each (0.02 s) unless told otherwise.
    void Frames(int count, float seconds = 0.02f) {
        for (int i = 0; i < count; ++i)
            runtime.Tick(seconds);
    }

    static GameObject* Object(const std::string& name, Vector3 position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform()->setPosition(position);
        object->setLayer(layer);
        return object;
    }
    // A static floor: a mesh of `cells` by `cells` squares of two triangles, `size` wide, top at y = 0.
    static MeshCollider* MeshFloor(float size = 20.0f, int cells = 10, int layer = 0) {
        auto* collider = Object("Floor", Vector3::zero(), layer)->AddComponent<MeshCollider>();
        collider->SetMesh(std::make_shared<CollisionMesh>(CollisionMesh::Grid(size, size, cells, cells)));
        return collider;
    }
    static BoxCollider* StaticBox(const std::string& name, Vector3 position, Vector3 size) {
        auto* box = Object(name, position)->AddComponent<BoxCollider>();
        box->setSize(size);
        return box;
    }
    // A dynamic body with one collider of type C on the same object.
    template <typename C>
    static Rigidbody* Body(const std::string& name, Vector3 position, int layer = 0) {
        GameObject* object = Object(name, position, layer);
        object->AddComponent<C>();
        return object->AddComponent<Rigidbody>();
    }

    Runtime runtime;
};

// Logs every contact hook with the other side's name and the step it came in.
class ContactLog : public Component {
public:
    struct Entry {
        std::string hook;
        std::string other;
        long frame;
        Collision collision; // collisions only
    };

    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter(Collider* other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Add("TriggerExit", other); }

    int Count(const std::string& hook) const {
        int count = 0;
        for (const Entry& entry : entries)
            count += entry.hook == hook ? 1 : 0;
        return count;
    }
    // The hooks in order with runs of the same hook folded: "CollisionEnter CollisionStay CollisionExit".
    std::string Sequence() const {
        std::string sequence;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i > 0 && entries[i].hook == entries[i - 1].hook) continue;
            sequence += (sequence.empty() ? "" : " ") + entries[i].hook;
        }
        return sequence;
    }

    std::vector<Entry> entries;

private:
    void Add(const char* hook, const Collision& c) {
        entries.push_back(
            {hook, c.collider ? c.collider->gameObject()->name() : "(destroyed)", Time::frameCount(), c});
    }
    void Add(const char* hook, Collider* other) {
        entries.push_back(
            {hook, other ? other->gameObject()->name() : "(destroyed)", Time::frameCount(), {}});
    }
};

} // namespace engine::testing
