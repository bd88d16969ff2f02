// The UV mesh effect: it captures the mesh on the first build, edits one channel of the cached
// vertices, and has the graphic rebuild from the cache once per frame; bad input is refused.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Meta/Mesh/BaseMeshEffect.h"
#include "Engine/Meta/Mesh/IMeshGraphic.h"
#include "Engine/Meta/Mesh/UIVertexUVSetter.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/util/Log.h"

using namespace Tesk::Engine::Meta;
using platform::Node;
using platform::Vec2;

namespace {

// A quad of two triangles that runs its node's mesh effects whenever it rebuilds.
class QuadGraphic : public platform::Component, public IMeshGraphic {
 public:
  // The stream of the latest build, taken after the effects have run.
  std::vector<UIVertex> Mesh;
  // Counts rebuilds requested through SetVerticesDirty. A direct call to Rebuild leaves it alone,
  // so tests can tell the two apart.
  int DirtyMarks = 0;

  // Starts from fresh corners each time, so an edited UV can reach Mesh through the effect's cache
  // and no other way. The triangles repeat corners 0 and 2, giving six stream vertices in the
  // order 0, 1, 2, 2, 3, 0.
  void Rebuild() {
    VertexHelper helper;
    const Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    UIVertex v[4];
    for (int i = 0; i < 4; ++i) {
      v[i].Position = {corners[i].x * 100, corners[i].y * 100, 0};
      v[i].Uv[0] = {corners[i].x, corners[i].y, 0, 0};
    }
    helper.AddTriangle(v[0], v[1], v[2]);
    helper.AddTriangle(v[2], v[3], v[0]);
    BaseMeshEffect::ApplyTo(GetNode(), helper);
    Mesh = helper.Stream();
  }
  // Rebuilds at once, so Mesh is already up to date when the step that asked for it returns.
  void SetVerticesDirty() override {
    ++DirtyMarks;
    Rebuild();
  }
};

class UVSetterTest : public ::testing::Test {
 protected:
  UVSetterTest() {
    Node* node = Node::Create("Panel");
    graphic = &node->AddComponent<QuadGraphic>();
    setter = &node->AddComponent<UIVertexUVSetter>();
  }
  // Entry i is (base + i, base): Uvs(20)[3] is (23, 20). The values differ per vertex, so a
  // shifted or swapped entry would show, and there are exactly as many as the quad has vertices.
  static std::vector<Vec2> Uvs(float base) {
    std::vector<Vec2> uvs;
    for (int i = 0; i < 6; ++i) uvs.push_back({base + static_cast<float>(i), base});
    return uvs;
  }

  platform::Runtime runtime;
  QuadGraphic* graphic;
  UIVertexUVSetter* setter;
};

TEST_F(UVSetterTest, BeforeTheFirstBuildThereIsNothingToChange) {
  EXPECT_FALSE(setter->Initialized());
  // With no vertices cached, an empty list is accepted rather than refused as too short.
  EXPECT_TRUE(setter->SetUVData(UIVertexUVSetter::IncludeUV::UV1, {}));
  EXPECT_EQ(setter->VertexCount(), 0);
}

TEST_F(UVSetterTest, TheFirstBuildIsCapturedThenEditedChannelsReachTheRebuiltMeshOncePerFrame) {
  graphic->Rebuild();
  ASSERT_TRUE(setter->Initialized());
  ASSERT_EQ(setter->VertexCount(), 6);
  // A copy, because the rebuild below replaces Mesh.
  const std::vector<UIVertex> built = graphic->Mesh;

  EXPECT_TRUE(setter->SetUVData(UIVertexUVSetter::IncludeUV::UV1, Uvs(10)));
  // The second edit overwrites the first before the frame ends, so one rebuild delivers the values
  // based on 20.
  EXPECT_TRUE(setter->SetUVData(UIVertexUVSetter::IncludeUV::UV1, Uvs(20)));
  EXPECT_EQ(graphic->DirtyMarks, 0);  // deferred to the frame's late step
  runtime.Step();
  EXPECT_EQ(graphic->DirtyMarks, 1);
  ASSERT_EQ(graphic->Mesh.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const UIVertex& v = graphic->Mesh[i];
    EXPECT_EQ(v.Uv[1], (Tesk::Tools::Vector4{20 + static_cast<float>(i), 20, 0, 0}));
    // Everything else as first built.
    EXPECT_EQ(v.Position, built[i].Position);
    EXPECT_EQ(v.Uv[0], built[i].Uv[0]);
  }
  // With no new edit, another frame asks for nothing: the pending request was used up.
  runtime.Step();
  EXPECT_EQ(graphic->DirtyMarks, 1);
}

TEST_F(UVSetterTest, TooFewEntriesOrAnUnknownChannelAreRefusedAndChangeNothing) {
  graphic->Rebuild();
  const std::vector<UIVertex> before = setter->Vertices();
  platform::LogCapture log;
  EXPECT_FALSE(setter->SetUVData(UIVertexUVSetter::IncludeUV::UV2, std::vector<Vec2>(5)));
  // This list has enough entries, so the refusal can come only from the channel.
  EXPECT_FALSE(setter->SetUVData(static_cast<UIVertexUVSetter::IncludeUV>(4), Uvs(1)));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("5 UV entries for 6 vertices"));
  runtime.Step();
  EXPECT_EQ(graphic->DirtyMarks, 0);
  EXPECT_EQ(setter->Vertices(), before);
}

TEST_F(UVSetterTest, ADisabledEffectLeavesTheMeshAloneAndDropsItsPendingRebuild) {
  graphic->Rebuild();
  setter->SetUVData(UIVertexUVSetter::IncludeUV::UV3, Uvs(5));
  setter->SetEnabled(false);
  runtime.Step();
  EXPECT_EQ(graphic->DirtyMarks, 0);
  // While disabled the graphic's own mesh is used as built.
  graphic->Rebuild();
  EXPECT_EQ(graphic->Mesh[0].Uv[3], (Tesk::Tools::Vector4{}));
  // Enabling does not bring the dropped request back, but the edit is still in the cache: the next
  // build gives vertex 0 the first entry of Uvs(5), which is (5, 5).
  setter->SetEnabled(true);
  runtime.Step();
  EXPECT_EQ(graphic->DirtyMarks, 0);
  graphic->Rebuild();
  EXPECT_EQ(graphic->Mesh[0].Uv[3], (Tesk::Tools::Vector4{5, 5, 0, 0}));
}

}  // namespace
