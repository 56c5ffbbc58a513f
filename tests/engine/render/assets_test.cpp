// Textures, sprites, materials and meshes as scripts and data files make them.

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/test_pictures.h"
#include "engine/render/texture.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

TEST(Textures, APngRoundTripKeepsEveryPixelAndTheBottomRowFirst) {
  TestWorld world;
  Ref<Texture2D> texture = Texture2D::Create(3, 2);
  texture->SetPixel(0, 0, Color::red);            // bottom left
  texture->SetPixel(2, 1, Color(0, 0, 1, 0.5f));  // top right, half transparent
  texture->SetPixel(1, 1, Color(0.2f, 0.4f, 0.6f, 1));
  texture->Apply();
  const std::vector<uint8_t> png = texture->EncodeToPNG();
  // The signature that opens a PNG is eight bytes: 0x89, the letters PNG, then four more. So the
  // letters are read from offset 1.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");

  Ref<Texture2D> back = Texture2D::Create(0, 0);
  ASSERT_TRUE(back->LoadImage(png));
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  // Compared as 8-bit colours, so rounding matters: 0.2, 0.4 and 0.6 become exactly 51, 102 and
  // 153, and the alpha 0.5 is 127.5, stored as 128, which the file check below expects too.
  EXPECT_EQ(back->GetPixels32(), texture->GetPixels32());

  // A file lists its top row first: the same file read from data/ has its red corner at the bottom.
  world.Write("art/corner.png", std::string(png.begin(), png.end()));
  Ref<Texture2D> loaded = Resources::Load<Texture2D>("art/corner");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Color32(loaded->GetPixel(0, 0)), Color32(255, 0, 0, 255));
  EXPECT_EQ(Color32(loaded->GetPixel(2, 1)), Color32(0, 0, 255, 128));
  // Three bytes cannot even hold the signature. The failed load must return false and keep the
  // picture already there.
  EXPECT_FALSE(back->LoadImage({1, 2, 3}));
  EXPECT_EQ(back->width(), 3);  // unchanged
}

TEST(Textures, PixelsWrapOrClampAsTheTextureSays) {
  TestWorld world;
  Ref<Texture2D> texture = Texture2D::Create(2, 1);
  texture->SetPixels32({Color32(255, 0, 0, 255), Color32(0, 255, 0, 255)});
  // x = 2 is one past the right edge of a picture two wide: 2 mod 2 = 0 gives the red pixel.
  // Clamped, x = 5 is held at 1, the green one.
  EXPECT_EQ(texture->GetPixel(2, 0), Color::red);  // repeats
  texture->SetWrapMode(TextureWrapMode::Clamp);
  EXPECT_EQ(texture->GetPixel(5, 0), Color::green);
  // The texel centres lie at 0.25 and 0.75 of the width, so 0.5 is midway and mixes red and green
  // equally.
  EXPECT_EQ(texture->GetPixelBilinear(0.5f, 0.5f), Color(0.5f, 0.5f, 0, 1));
  EXPECT_THROW(texture->SetPixels32({Color32()}), ArgumentException);
}

TEST(Textures, AnSvgFileIsDrawnIntoPixels) {
  // Only the left half, x from 0 to 9, is painted. The rest must stay fully transparent rather
  // than take a background colour.
  TestWorld world({{"art/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
  <rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)"}});
  Ref<Texture2D> texture = Resources::Load<Texture2D>("art/dot");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 20);
  EXPECT_EQ(texture->height(), 10);
  EXPECT_EQ(Color32(texture->GetPixel(2, 5)), Color32(255, 0, 0, 255));
  EXPECT_EQ(texture->GetPixel(15, 5).a, 0.0f);
}

// A names its picture in the scene itself, B only through its prefab, so both ways of reaching an
// SVG are covered.
TEST(Textures, TheSvgPicturesOfASceneAndItsPrefabsAreTheSameReadAheadAsReadAlone) {
  const char* square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">
  <rect x="0" y="0" width="4" height="4" fill="#00ff00"/></svg>)";
  TestWorld world(
      {{"art/a.svg", square},
       {"art/b.svg", square},
       {"prefabs/b.yaml", "objects:\n  - {name: B, components: [{SpriteRenderer: {sprite: art/b.svg}}]}\n"},
       {"scenes/two.yaml", R"(objects:
  - {name: A, components: [{SpriteRenderer: {sprite: art/a.svg}}]}
  - {name: B, prefab: prefabs/b.yaml}
)"}});
  ASSERT_TRUE(world.Load("two"));
  for (const char* name : {"A", "B"}) {
    Ref<Texture2D> drawn = world.Find(name)->GetComponent<SpriteRenderer>()->sprite()->texture();
    ASSERT_TRUE(drawn) << name;
    EXPECT_EQ(drawn->width(), 8);
    EXPECT_EQ(Color32(drawn->GetPixel(1, 1)), Color32(0, 255, 0, 255)) << name;
    EXPECT_EQ(drawn->GetPixel(6, 1).a, 0.0f) << name;
  }
  EXPECT_TRUE(world.errors().empty());
}

TEST(Sprites, ASpriteIsARectangleWithAPivotAndAScale) {
  TestWorld world({{"art/red.png", pictures::Png(64, 32, [](int, int) { return Color32(255, 0, 0, 255); })}});
  Ref<Sprite> whole = Resources::Load<Sprite>("art/red");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->rect(), Rect(0, 0, 64, 32));
  // pivot() answers in pixels from the rectangle's lower left corner: the default middle of 64 ×
  // 32 is (32, 16).
  EXPECT_EQ(whole->pivot(), Vector2(32, 16));
  EXPECT_TRUE(whole->texture() == Resources::Load<Texture2D>("art/red"));  // one texture for both

  // 32 pixels at 16 a unit make 2 units. With the pivot in the lower left corner the sprite
  // reaches from (0, 0) to (2, 2), so its bounds centre on (1, 1) and not on the origin.
  Ref<Sprite> part = Sprite::Create(whole->texture(), Rect(0, 0, 32, 32), Vector2(0, 0), 16);
  EXPECT_EQ(part->bounds().center, Vector3(1, 1, 0));
  EXPECT_EQ(part->bounds().size(), Vector3(2, 2, 0));
  EXPECT_EQ(part->pixelsPerUnit(), 16.0f);
}

TEST(Materials, PropertiesByNameAndShadersByName) {
  TestWorld world({{"materials/sky.mat", R"(
shader: Unlit/Transparent
color: [1, 0.5, 0.5]
mainTextureOffset: [0, 0.25]
properties: {_Glow: 0.5, _EdgeColor: [0, 1, 0]}
)"},
                   {"materials/bad.mat", "shader: Nowhere/Nothing\n"}});
  EXPECT_FALSE(Shader::Find("Nowhere/Nothing"));
  Ref<Material> sky = Resources::Load<Material>("materials/sky");
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->shader()->name(), "Unlit/Transparent");
  // The file gives three numbers; the missing alpha is taken as 1. color() reads the same value as
  // the property _Color.
  EXPECT_EQ(sky->color(), Color(1, 0.5f, 0.5f, 1));
  EXPECT_EQ(sky->GetColor("_Color"), sky->color());
  EXPECT_EQ(sky->mainTextureOffset(), Vector2(0, 0.25f));
  EXPECT_EQ(sky->GetFloat("_Glow"), 0.5f);
  EXPECT_EQ(sky->GetColor("_EdgeColor"), Color::green);
  EXPECT_TRUE(sky->HasProperty("_MainTex"));
  EXPECT_FALSE(sky->HasProperty("_Glow"));  // kept, though the shader has no such property

  // The copy takes over the values but is independent afterwards: setting _Glow to 2 on it leaves
  // 0.5 in the original.
  Ref<Material> copy = Material::Create(sky);
  copy->SetFloat("_Glow", 2);
  EXPECT_EQ(sky->GetFloat("_Glow"), 0.5f);
  EXPECT_EQ(copy->GetColor("_EdgeColor"), Color::green);

  // Cleared first, so the message found afterwards comes from this load. A material with an
  // unknown shader isn't loaded at all, and the log names its file.
  world.ClearLog();
  EXPECT_FALSE(Resources::Load<Material>("materials/bad"));
  EXPECT_TRUE(world.Logged("materials/bad.mat"));
}

TEST(Meshes, ChannelsAreKeptAndTrianglesChecked) {
  TestWorld world;
  Ref<Mesh> mesh = Mesh::Create();
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 2, 2}});
  // The bounds follow from SetVertices alone, before there are triangles: corners (0, 0, 0) and
  // (2, 2, 2) have their middle at (1, 1, 1).
  EXPECT_EQ(mesh->bounds().center, Vector3(1, 1, 1));
  // Two sub-meshes allow the indices 0 and 1, so GetTriangles(2) below throws. triangles() joins
  // their lists in that order.
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles({0, 1, 2}, 0);
  mesh->SetTriangles({1, 3, 2}, 1);
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
  EXPECT_THROW(mesh->SetTriangles({0, 1, 9}, 0), ArgumentException);
  EXPECT_THROW(mesh->GetTriangles(2), IndexOutOfRangeException);
  // The four bone indices come first and then their weights: bone 1 gets 0.75 and bone 2 gets
  // 0.25.
  mesh->SetBoneWeights({BoneWeight{1, 2, 0, 0, 0.75f, 0.25f, 0, 0}});
  mesh->SetBindposes({Matrix4x4::identity});
  mesh->SetTangents({Vector4(1, 0, 0, -1)});
  mesh->SetUv2({Vector2(0.5f, 0.5f)});
  EXPECT_EQ(mesh->boneWeights()[0].weight1, 0.25f);
  EXPECT_EQ(mesh->bindposes().size(), 1u);
  mesh->RecalculateNormals();
  // Vertex 0 belongs only to the first triangle, which lies flat in z = 0, so the slanted second
  // one can't tilt its normal.
  EXPECT_EQ(mesh->normals()[0], Vector3(0, 0, -1));  // the clockwise triangle faces a camera behind it
}

}  // namespace

namespace {

/// Kept across loads; holds a sprite and a prefab whose renderer names another.
class SpriteKeeper : public MonoBehaviour {
 public:
  Ref<Sprite> kept;
  Ref<GameObject> spawn;
  // Carries the object through the next single load, and with it what kept and spawn refer to.
  void Awake() { DontDestroyOnLoad(gameObject()); }
};

}  // namespace

COMPONENT(SpriteKeeper, FIELDS(kept, spawn));

namespace {

std::string Solid(Color32 colour) {
  return pictures::Png(8, 8, [colour](int, int) { return colour; });
}

TEST(Assets, ASingleLoadReleasesThePicturesNothingAliveStillUses) {
  // Each picture is held in a different way: red by an object of the first scene, blue by the kept
  // object's field, leaf by a prefab that object refers to, grey by the second scene alone.
  TestWorld test({{"art/red.png", Solid(Color32(255, 0, 0, 255))},
                  {"art/blue.png", Solid(Color32(0, 0, 255, 255))},
                  {"art/leaf.png", Solid(Color32(0, 255, 0, 255))},
                  {"art/grey.png", Solid(Color32(128, 128, 128, 255))},
                  {"prefabs/leaf.yaml",
                   "objects:\n  - name: Leaf\n    components: [{SpriteRenderer: {sprite: art/leaf.png}}]\n"},
                  {"scenes/first.yaml", R"(
objects:
  - name: Red
    components: [{SpriteRenderer: {sprite: art/red.png}}]
  - name: Keeper
    components: [{SpriteKeeper: {kept: art/blue.png, spawn: prefabs/leaf.yaml}}]
)"},
                  {"scenes/second.yaml", R"(
objects:
  - name: Grey
    components: [{SpriteRenderer: {sprite: art/grey.png}}]
)"}});
  ASSERT_TRUE(test.Load("first")) << test.errors()[0];
  test.Frames();
  // These local references don't keep a picture alive; they turn false once it is released, which
  // is how the checks below see it.
  Ref<Sprite> red = test.Find("Red")->GetComponent<SpriteRenderer>()->sprite();
  Ref<Texture2D> redPixels = red->texture();
  Ref<SpriteKeeper> keeper = test.Find("Keeper")->GetComponent<SpriteKeeper>();
  Ref<Sprite> blue = keeper->kept;
  Ref<Sprite> leaf = keeper->spawn->GetComponent<SpriteRenderer>()->sprite();
  ASSERT_TRUE(red && redPixels && blue && leaf);

  ASSERT_TRUE(test.Load("second"));
  test.Frames();
  // The red picture left with its scene, sprite and pixels both; the kept object's sprite, its
  // texture, and the prefab it holds stay as they were.
  EXPECT_FALSE(red);
  EXPECT_FALSE(redPixels);
  EXPECT_TRUE(blue && blue->texture());
  EXPECT_TRUE(blue == keeper->kept);
  EXPECT_TRUE(leaf && leaf->texture());
  EXPECT_EQ(Color32(blue->texture()->GetPixel(1, 1)), Color32(0, 0, 255, 255));
  Ref<Sprite> grey = test.Find("Grey")->GetComponent<SpriteRenderer>()->sprite();
  ASSERT_TRUE(grey);

  // Loading the first scene again reads the red picture anew, as it was; the grey one goes in its turn.
  ASSERT_TRUE(test.Load("first")) << test.errors()[0];
  test.Frames();
  EXPECT_FALSE(grey);
  Ref<Sprite> again = test.Find("Red")->GetComponent<SpriteRenderer>()->sprite();
  ASSERT_TRUE(again && again->texture());
  EXPECT_EQ(Color32(again->texture()->GetPixel(3, 3)), Color32(255, 0, 0, 255));
  EXPECT_TRUE(blue);
  // The streamed text is evaluated only when the check fails, so errors()[0] isn't reached on an
  // empty list.
  EXPECT_TRUE(test.errors().empty()) << test.errors()[0];
}

}  // namespace
