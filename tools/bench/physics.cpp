// Physics speed: a step of 500 awake boxes through the engine, contacts and their messages included,
// against the same boxes stepped in bare Bullet.

#include <btBulletDynamicsCommon.h>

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

double EngineStep(int* contacts) {
  World world;
  Ref<GameObject> floor = GameObject::Create("Floor");
  floor->transform()->SetPosition(Vector3(9, -0.5f, 9));
  floor->AddComponent<BoxCollider>()->SetSize(Vector3(40, 1, 40));
  std::vector<Ref<BenchContactCounter>> counters;
  for (int c = 0; c < kColumns; ++c)
    for (int l = 0; l < kLayers; ++l) {
      Ref<GameObject> box = GameObject::Create("Box");
      box->transform()->SetPosition(BoxPosition(c, l));
      box->AddComponent<BoxCollider>();
      box->AddComponent<Rigidbody>();
      counters.push_back(box->AddComponent<BenchContactCounter>());
    }
  for (int i = 0; i < 5; ++i) world.RunFrame(kStep);
  const double seconds = bench::SecondsPerCall(10, [&] { world.RunFrame(kStep); });
  *contacts = 0;
  for (const auto& counter : counters) *contacts += counter->stays;
  return seconds;
}

double BareStep() {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81f, 0));
  btBoxShape floorShape(btVector3(20, 0.5f, 20));
  btCollisionObject floor;
  floor.setCollisionShape(&floorShape);
  floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(9, -0.5f, 9)));
  floor.setFriction(0.6f);
  world.addCollisionObject(&floor);
  btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia;
  boxShape.calculateLocalInertia(1, inertia);
  std::vector<std::unique_ptr<btRigidBody>> boxes;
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
  for (int i = 0; i < 5; ++i) world.stepSimulation(kStep, 0, kStep);
  const double seconds = bench::SecondsPerCall(10, [&] { world.stepSimulation(kStep, 0, kStep); });
  for (auto& box : boxes) world.removeRigidBody(box.get());
  world.removeCollisionObject(&floor);
  return seconds;
}

void Run(bench::Report& report) {
  int contacts = 0;
  const double engine = EngineStep(&contacts);
  const double bare = BareStep();
  report.Ratio("a step of 500 awake boxes through the engine / in bare Bullet", engine, bare, 1.5);
  report.Figure("that step through the engine", engine * 1000, "ms");
  report.Figure("the same step in bare Bullet", bare * 1000, "ms");
  report.Figure("contact messages sent while measuring", contacts, "");
}

const bench::Registration registration("physics", &Run);

}  // namespace

COMPONENT(BenchContactCounter);
