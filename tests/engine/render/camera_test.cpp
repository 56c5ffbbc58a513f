// A camera's conversions between the world, its viewport and the screen, and which camera is the main one.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

// Size and field of view stay at the defaults the tests count on, 5 and 60°. The callers make
// their TestWorld first, since the object is created in it.
Ref<Camera> MakeCamera(Vector3 position, bool orthographic, Rect rect = Rect(0, 0, 1, 1)) {
  Ref<GameObject> object = GameObject::Create("Camera");
  object->transform()->SetPosition(position);
  Ref<Camera> camera = object->AddComponent<Camera>();
  camera->SetOrthographic(orthographic);
  camera->SetRect(rect);
  return camera;
}

// In `screen`, x and y are pixels from the lower left, and z is the distance ahead of the camera
// in world units: seen from z = -10, a point at z = 5 has 15.
struct Conversion {
  const char* what;
  bool orthographic;
  Rect rect;
  Vector3 world;
  Vector3 screen;
};

TEST(CameraConversions, WorldAndScreenPointsGoBothWays) {
  TestWorld world;
  Screen::SetResolution(1280, 720, false);
  // Orthographic: size 5 at z = -10 makes the view 10 units high and 10 × 16 / 9 wide; perspective: 60°
  // high, so a point 10 units ahead at height 10·tan 30° is at the top edge.
  const float top = 10 * std::tan(30 * Mathf::Deg2Rad);
  // At 72 pixels a unit, a height of 2.5 lands at 360 + 180 = 540. The right half of the screen
  // spans 640 to 1280, with its middle at 960. In perspective at distance 20 the view is twice as
  // high, so `top` falls halfway to the edge, again 540.
  const Conversion cases[] = {
      {"centre", true, Rect(0, 0, 1, 1), {0, 0, 0}, {640, 360, 10}},
      {"bottom left corner", true, Rect(0, 0, 1, 1), {-5 * 16.0f / 9, -5, 0}, {0, 0, 10}},
      {"right edge", true, Rect(0, 0, 1, 1), {5 * 16.0f / 9, 2.5f, 5}, {1280, 540, 15}},
      {"right half of the screen", true, Rect(0.5f, 0, 0.5f, 1), {0, 0, 0}, {960, 360, 10}},
      {"perspective centre", false, Rect(0, 0, 1, 1), {0, 0, 0}, {640, 360, 10}},
      {"perspective top edge", false, Rect(0, 0, 1, 1), {0, top, 0}, {640, 720, 10}},
      {"perspective, farther", false, Rect(0, 0, 1, 1), {0, top, 10}, {640, 540, 20}},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<Camera> camera = MakeCamera({0, 0, -10}, c.orthographic, c.rect);
    const Vector3 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 0.01f);
    EXPECT_NEAR(screen.y, c.screen.y, 0.01f);
    EXPECT_NEAR(screen.z, c.screen.z, 0.001f);
    // Starts from the expected screen point, not the computed one, so an error in one direction
    // can't cancel out in the other. The viewport pair below is only checked against itself.
    const Vector3 back = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 0.001f);
    EXPECT_NEAR(back.y, c.world.y, 0.001f);
    EXPECT_NEAR(back.z, c.world.z, 0.001f);
    const Vector3 viewport = camera->WorldToViewportPoint(c.world);
    const Vector3 again = camera->ViewportToWorldPoint(viewport);
    EXPECT_NEAR(again.x, c.world.x, 0.001f);
    EXPECT_NEAR(again.y, c.world.y, 0.001f);
    Destroy(camera->gameObject());
    world.Frames(1);
  }
}

TEST(CameraConversions, ScreenRaysStartOnTheNearPlaneAndRunIntoTheScene) {
  TestWorld world;
  Screen::SetResolution(1280, 720, false);
  Ref<Camera> flat = MakeCamera({0, 0, -10}, true);
  Ray ray = flat->ScreenPointToRay({0, 720, 0});
  EXPECT_EQ(ray.direction, Vector3::forward);
  EXPECT_NEAR(ray.origin.x, -5 * 16.0f / 9, 1e-4f);
  EXPECT_NEAR(ray.origin.y, 5, 1e-4f);
  EXPECT_NEAR(ray.origin.z, -10 + flat->nearClipPlane(), 1e-4f);

  Ref<Camera> deep = MakeCamera({0, 0, -10}, false);
  deep->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // now looking along +x
  ray = deep->ScreenPointToRay({640, 360, 0});
  EXPECT_EQ(ray.direction, Vector3::right);
  // The top edge is 30° above the middle. The turn about y leaves heights alone, so the unit
  // direction rises by sin 30° = 0.5.
  ray = deep->ScreenPointToRay({640, 720, 0});
  EXPECT_NEAR(ray.direction.y, std::sin(30 * Mathf::Deg2Rad), 1e-4f);
}

TEST(CameraConversions, ACustomProjectionHoldsUntilReset) {
  TestWorld world;
  Screen::SetResolution(1280, 720, false);
  Ref<Camera> camera = MakeCamera({0, 0, -10}, true);
  // The flip is multiplied on the right, so it acts in camera space before the projection: x = 1
  // lands 72 pixels left of the middle.
  camera->SetProjectionMatrix(camera->projectionMatrix() * Matrix4x4::Scale({-1, 1, 1}));
  camera->SetOrthographicSize(10);  // ignored while the projection is set
  EXPECT_NEAR(camera->WorldToScreenPoint({1, 0, 0}).x, 640 - 72, 0.01f);
  // The reset takes up the size set in the meantime: 720 pixels over 20 units are 36 a unit.
  camera->ResetProjectionMatrix();
  EXPECT_NEAR(camera->WorldToScreenPoint({1, 0, 0}).x, 640 + 36, 0.01f);
}

TEST(CameraConversions, TheMainCameraIsTheOldestEnabledOneTaggedSo) {
  TestWorld world({{"scenes/s.yaml", R"(
objects:
  - name: Side
    components:
      - Camera: {}
  - name: First
    tag: MainCamera
    components:
      - Camera: {}
  - name: Second
    tag: MainCamera
    components:
      - Camera: {depth: -1}
)"}});
  EXPECT_FALSE(Camera::main());
  ASSERT_TRUE(world.Load("s"));
  // Depth has no say here: Second draws earlier at -1, yet First is the main one.
  EXPECT_EQ(Camera::main()->name(), "First");
  EXPECT_EQ(Camera::allCamerasCount(), 3);
  EXPECT_EQ(Camera::allCameras()[0]->name(), "Second");  // lowest depth draws first
  world.Find("First")->GetComponent<Camera>()->SetEnabled(false);
  EXPECT_EQ(Camera::main()->name(), "Second");
  world.Find("Second")->SetActive(false);
  // Side is still enabled, but without the tag it can't stand in.
  EXPECT_FALSE(Camera::main());
}

}  // namespace
