// Fades: what a range does to the image and its material, the cover and uncover tweens on game
// time, and a scene change behind a fade whose agent survives the load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Util/KeepOnSceneLoad.h"
#include "FadeSystem/FadeImage.h"
#include "FadeSystem/FadeSceneAgent.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace platform;
using Tesk::Core::Globals::FadeSceneAgent;
using Tesk::Tools::FadeImage;

namespace {

// The tests compare textures by address, so the caller has to keep the returned sprite in an
// object that outlives its use.
Sprite MakeSprite(const char* name) {
  Sprite s;
  s.Name = name;
  return s;
}

class FadeTest : public ::testing::Test {
 protected:
  // A full-screen fade image on an overlay canvas, as a scene would hold it.
  FadeImage& MakeFade(const Material* shared = nullptr) {
    // Carries the fade image out of the build callback; the dereference at the end relies on
    // Instantiate having run that callback before it returns.
    FadeImage* made = nullptr;
    Instantiate(nullptr, "Fade canvas", [&](Node& root) {
      root.AddComponent<Canvas>();
      RectTransform::Of(root);
      Node* node = root.CreateChild("Fade");
      auto& rect = RectTransform::Of(*node);
      rect.SetAnchors({0, 0}, {1, 1});
      rect.SetSizeDelta({0, 0});
      made = &node->AddComponent<FadeImage>();
      // Textures, colour and material are all set inside the build callback, because a test may
      // read the rendering material straight after MakeFade without stepping a frame.
      made->_maskTexture = &mask;
      made->_loadTexture = &load;
      made->SetColor(Color::FromRgba8(10, 20, 30));
      // With no shared material the image still renders with one of its own, which the texture
      // test reads.
      if (shared != nullptr) made->SetMaterial(shared);
    });
    return *made;
  }

  // The fallback of -99 lies far from every expected range, so a material without the property
  // fails the comparison instead of passing as 0 or 1.
  static float MaterialRange(FadeImage& fade) { return fade.MaterialForRendering()->GetFloat("_Range", -99); }

  // Declared before the runtime and so destroyed after it: nodes that still point at these sprites
  // during teardown find them alive.
  Sprite mask = MakeSprite("mask");
  Sprite load = MakeSprite("load");
  Runtime runtime;
};

// The image is expected to be on just for ranges above 0, and the material to hold 1 - Range.
struct RangeCase {
  float Range;
  bool Enabled;
  float MaterialRange;
};

TEST_F(FadeTest, ARangeSwitchesTheImageAndGivesTheShaderItsComplement) {
  FadeImage& fade = MakeFade();
  // Neither side is clamped: -0.3 gives 1 - (-0.3) = 1.3 and 1.5 gives -0.5. One image takes all
  // the cases in turn, so it is switched off and back on again as well as set once.
  const RangeCase cases[] = {{0.5f, true, 0.5f}, {0.f, false, 1.f},  {1.f, true, 0.f},
                             {0.25f, true, 0.75f}, {-0.3f, false, 1.3f}, {1.5f, true, -0.5f}};
  for (const RangeCase& c : cases) {
    fade.SetRange(c.Range);
    EXPECT_FLOAT_EQ(fade.Range(), c.Range);
    EXPECT_EQ(fade.Enabled(), c.Enabled) << c.Range;
    EXPECT_FLOAT_EQ(MaterialRange(fade), c.MaterialRange) << c.Range;
  }
}

TEST_F(FadeTest, TheMaterialCarriesTheTexturesAndTheColourFromTheFirstFrame) {
  FadeImage& fade = MakeFade();
  // This pointer is read again after UpdateTexture, so the test also requires the existing
  // material to be edited in place.
  const Material* material = fade.MaterialForRendering();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->Shader, "UI/Fade");
  EXPECT_EQ(material->GetTexture("_MaskTex"), &mask);
  EXPECT_EQ(material->GetTexture("_LoadTex"), &load);
  EXPECT_EQ(material->GetColor("_Color"), Color::FromRgba8(10, 20, 30));

  Sprite other = MakeSprite("other");
  // A null texture is written through as null; it does not mean "keep the old one".
  fade.UpdateTexture(&other, nullptr);
  EXPECT_EQ(material->GetTexture("_MaskTex"), &other);
  EXPECT_EQ(material->GetTexture("_LoadTex"), nullptr);
}

TEST_F(FadeTest, ASharedMaterialIsCopiedNotChanged) {
  Material shared;
  shared.Shader = "UI/Fade";
  // The tint serves as a marker: finding it on the rendering material shows that this material
  // began as a copy of the shared one.
  shared.SetColor("_Tint", Color::White());
  FadeImage& fade = MakeFade(&shared);
  fade.SetRange(0.4f);
  EXPECT_FALSE(shared.HasProperty("_Range"));
  EXPECT_FALSE(shared.HasProperty("_MaskTex"));
  EXPECT_TRUE(fade.MaterialForRendering()->HasProperty("_Tint"));
  EXPECT_FLOAT_EQ(MaterialRange(fade), 0.6f);
}

class FadeAgentTest : public FadeTest {
 protected:
  FadeSceneAgent& MakeAgent(FadeImage& fade) {
    // The agent sits on the canvas root, not on the image's node, so a test can destroy the image
    // and leave the agent running.
    auto& agent = fade.GetNode().Root()->AddComponent<FadeSceneAgent>();
    agent._fadeImage = &fade;
    // The steps in the tests follow from these times: 0.9 s is still short of a full cover, and
    // 0.6 s is past a full uncover.
    agent._fadeInTime = 1;
    agent._fadeOutTime = 0.5f;
    return agent;
  }
  // The range after stepping this many seconds of frames.
  float RangeAfter(FadeImage& fade, float seconds) {
    runtime.StepSeconds(seconds);
    return fade.Range();
  }
};

TEST_F(FadeAgentTest, FadeInJumpsToUncoveredThenCoversOverItsTime) {
  FadeImage& fade = MakeFade();
  FadeSceneAgent& agent = MakeAgent(fade);
  fade.SetRange(0.5f);
  Task<> in = agent.FadeIn();
  // The jump to 0 happens inside the call, before any frame, and discards the 0.5 set above.
  EXPECT_FLOAT_EQ(fade.Range(), 0);
  EXPECT_FALSE(fade.Enabled());
  // Half of the one-second cover gives about 0.5; the tolerance allows for whole frames.
  EXPECT_NEAR(RangeAfter(fade, 0.5f), 0.5f, 0.05f);
  EXPECT_TRUE(fade.Enabled());
  runtime.StepSeconds(0.6f);
  EXPECT_TRUE(in.IsDone());
  EXPECT_FLOAT_EQ(fade.Range(), 1);
  EXPECT_FLOAT_EQ(MaterialRange(fade), 0);
}

TEST_F(FadeAgentTest, FadeOutUncoversAndSwitchesTheImageOffAtTheEnd) {
  FadeImage& fade = MakeFade();
  FadeSceneAgent& agent = MakeAgent(fade);
  Task<> out = agent.FadeOut();
  EXPECT_FLOAT_EQ(fade.Range(), 1);
  EXPECT_TRUE(fade.Enabled());
  runtime.StepSeconds(0.6f);
  EXPECT_TRUE(out.IsDone());
  EXPECT_FLOAT_EQ(fade.Range(), 0);
  EXPECT_FALSE(fade.Enabled());
}

TEST_F(FadeAgentTest, AFadeStandsStillWhileGameTimeDoes) {
  FadeImage& fade = MakeFade();
  FadeSceneAgent& agent = MakeAgent(fade);
  Task<> in = agent.FadeIn();
  runtime.StepSeconds(0.25f);
  const float before = fade.Range();
  {
    // Game time stands still for as long as this object lives. The two seconds stepped here would
    // have finished a one-second fade that ignored the pause.
    PauseHold hold;
    runtime.StepSeconds(2);
    EXPECT_FLOAT_EQ(fade.Range(), before);
  }
  runtime.StepSeconds(1);
  EXPECT_TRUE(in.IsDone());
}

TEST_F(FadeAgentTest, FadeSceneCoversLoadsAloneAndUncoversInTheNewScene) {
  // The registry is static and outlasts a single test, so it is emptied both before and after use.
  SceneManager::ClearRegistry();
  SceneManager::Register("A", [](Scene& s) { s.CreateRoot("a"); });
  SceneManager::Register("B", [](Scene& s) { s.CreateRoot("b"); });
  SceneManager::LoadScene("A");
  FadeImage& fade = MakeFade();
  // Keeps the whole canvas tree, image and agent included, when scene A is unloaded.
  fade.GetNode().Root()->AddComponent<Tesk::Engine::KeepOnSceneLoad>();
  FadeSceneAgent& agent = MakeAgent(fade);
  // A handle can be asked whether the agent still exists, which the plain reference cannot tell.
  Handle<FadeSceneAgent> alive(&agent);

  FadeSceneAgent::Instance()->LoadScene("B");
  runtime.StepSeconds(0.9f);
  EXPECT_NE(SceneManager::GetSceneByName("A"), nullptr) << "still covering";
  ASSERT_TRUE(runtime.StepUntil([] { return SceneManager::GetSceneByName("B") != nullptr; }, 30));
  // Scene A must be gone by now, and the kept canvas must not count as a scene.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_NEAR(fade.Range(), 1, 0.05f);
  runtime.StepSeconds(0.6f);
  EXPECT_TRUE(alive);
  EXPECT_FLOAT_EQ(fade.Range(), 0);
  EXPECT_FALSE(fade.Enabled());
  SceneManager::ClearRegistry();
}

TEST_F(FadeAgentTest, AnImageDestroyedMidFadeEndsTheFadeQuietly) {
  SceneManager::ClearRegistry();
  SceneManager::Register("B", [](Scene& s) { s.CreateRoot("b"); });
  FadeImage& fade = MakeFade();
  FadeSceneAgent& agent = MakeAgent(fade);
  Task<> scene = agent.FadeScene("B");
  runtime.StepSeconds(0.3f);
  // Only the image goes, 0.3 s into a one-second cover. The agent must still load the scene and
  // complete its task, or whoever awaits it would hang.
  Destroy(&fade.GetNode());
  ASSERT_TRUE(runtime.StepUntil([&] { return scene.IsDone(); }, 120));
  EXPECT_NE(SceneManager::GetSceneByName("B"), nullptr);
  SceneManager::ClearRegistry();
}

}  // namespace
