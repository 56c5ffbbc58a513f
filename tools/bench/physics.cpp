// Physics speed: a step of 500 awake boxes through the engine, contacts and their messages included,
// against the same boxes stepped in bare Bullet.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench.h"
#include "engine/script.h"

namespace {

constexpr int kColumns = 100, kLayers = 5;
constexpr float kStep = 0.02f;

/// Counts its contacts, so that the engine builds and sends every message.
class BenchContactCounter : public MonoBehaviour {
 public:
  int stays = 0;
  void OnCollisionStay(Collision) { ++stays; }
};

/// Column `c`, layer `l`: columns on a 10 × 10 grid two units apart, boxes of one unit stacked on the floor.
Vector3 BoxPosition(int c, int l) { return {float(c % 10) * 2.0f, 0.5f + float(l), float(c / 10) * 2.0f}; }

void BuildEngineWorld(std::vector<Ref<BenchContactCounter>>& counters) {
  Ref<GameObject> floor = GameObject::Create("Floor");
  floor->transform()->SetPosition(Vector3(9, -0.5f, 9));
  floor->AddComponent<BoxCollider>()->SetSize(Vector3(40, 1, 40));
  for (int c = 0; c < kColumns; ++c)
    for (int l = 0; l < kLayers; ++l) {
      Ref<GameObject> box = GameObject::Create("Box");
      box->transform()->SetPosition(BoxPosition(c, l));
      box->AddComponent<BoxCollider>();
      box->AddComponent<Rigidbody>();
      counters.push_back(box->AddComponent<BenchContactCounter>());
    }
}

/// The same boxes on the same floor, in Bullet alone.
struct BareWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floorShape{btVector3(20, 0.5f, 20)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  btCollisionObject floor;
  std::vector<std::unique_ptr<btRigidBody>> boxes;

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(9, -0.5f, 9)));
    floor.setFriction(0.6f);
    world.addCollisionObject(&floor);
    btVector3 inertia;
    boxShape.calculateLocalInertia(1, inertia);
    for (int c = 0; c < kColumns; ++c)
      for (int l = 0; l < kLayers; ++l) {
        auto box = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &boxShape, inertia));
        const Vector3 p = BoxPosition(c, l);
        box->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        box->setFriction(0.6f);
        box->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(box.get());
        boxes.push_back(std::move(box));
      }
  }
  ~BareWorld() {
    for (auto& box : boxes) world.removeRigidBody(box.get());
    world.removeCollisionObject(&floor);
  }
  void Step() { world.stepSimulation(kStep, 0, kStep); }
};

void Run(bench::Report& report) {
  World world;
  std::vector<Ref<BenchContactCounter>> counters;
  BuildEngineWorld(counters);
  BareWorld bare;
  for (int i = 0; i < 5; ++i) {
    world.RunFrame(kStep);
    bare.Step();
  }
  // Turn about, so that both meet the same load of the machine; the boxes stay awake throughout.
  double engine = 1e9, alone = 1e9;
  for (int round = 0; round < 8; ++round) {
    engine = std::min(engine, bench::SecondsPerCall(
                                  5, [&] { world.RunFrame(kStep); }, 1));
    alone = std::min(alone, bench::SecondsPerCall(
                                5, [&] { bare.Step(); }, 1));
  }
  int contacts = 0;
  for (const auto& counter : counters) contacts += counter->stays;
  report.Ratio("a step of 500 awake boxes through the engine / in bare Bullet", engine, alone, 1.5);
  report.Figure("that step through the engine", engine * 1000, "ms");
  report.Figure("the same step in bare Bullet", alone * 1000, "ms");
  report.Figure("contact messages sent while measuring", contacts, "");
}

const bench::Registration registration("physics", &Run);

}  // namespace

COMPONENT(BenchContactCounter);
