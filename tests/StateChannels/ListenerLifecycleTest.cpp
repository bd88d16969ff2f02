// Components register their listeners while enabled. An event asset outlives every scene, so a
// scene that goes away with its components must leave no registration behind.
#include <gtest/gtest.h>

#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedVariables.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"

using namespace Tesk::Tools;

namespace {

class CoinLabel : public platform::Component {
 public:
  // Both pointers have to be set before the component is enabled, because OnEnable and OnDisable
  // use them without a null check. The assets are not owned here.
  GameEventInt* Coins = nullptr;
  VariableBool* Visible = nullptr;
  // No raise in these tests sends -1, so it marks a label that has not been called yet.
  int Shown = -1;
  int VisibilityChanges = 0;

 protected:
  void OnEnable() override {
    Coins->AddListener(Listener<int>::Of<&CoinLabel::Show>(this));
    Visible->AddListener(Listener<>::Of<&CoinLabel::OnVisibility>(this));
  }
  void OnDisable() override {
    // Has to name the same method and owner as the matching AddListener in OnEnable. A different
    // one would match nothing and leave the registration on the asset.
    Coins->RemoveListener(Listener<int>::Of<&CoinLabel::Show>(this));
    Visible->RemoveListener(Listener<>::Of<&CoinLabel::OnVisibility>(this));
  }

 private:
  void Show(const int& coins) { Shown = coins; }
  void OnVisibility() { ++VisibilityChanges; }
};

TEST(ListenerLifecycle, DisablingRemovesAndEnablingAddsOnce) {
  // The assets are declared before the runtime and so destroyed after it, which lets OnDisable
  // still reach them at shutdown.
  GameEventInt coins;
  VariableBool visible;
  platform::Runtime runtime;
  CoinLabel* label = nullptr;
  // The builder sets the fields before the component wakes.
  platform::Node* node = platform::Instantiate(nullptr, "Hud", [&](platform::Node& n) {
    label = &n.AddComponent<CoinLabel>();
    label->Coins = &coins;
    label->Visible = &visible;
  });
  label->SetEnabled(false);
  label->SetEnabled(true);
  node->SetActive(false);
  node->SetActive(true);
  // Three enables and two disables have happened by now, and one registration remains.
  EXPECT_EQ(coins.TypedListenerCount(), 1u);
  coins.RaiseEvent(12);
  EXPECT_EQ(label->Shown, 12);
  node->SetActive(false);
  coins.RaiseEvent(13);
  // 13 was raised while the node was inactive, so the label keeps 12.
  EXPECT_EQ(label->Shown, 12);
  EXPECT_EQ(coins.TypedListenerCount(), 0u);
}

TEST(ListenerLifecycle, ASceneUnloadedOrShutDownLeavesTheKeptAssetClean) {
  // The assets outlive the runtime and its scenes, as loaded assets do.
  GameEventInt coins;
  VariableBool visible;
  {
    platform::Runtime runtime;
    platform::SceneManager::Register("Hud", [&](platform::Scene& scene) {
      for (int i = 0; i < 3; ++i) {
        platform::Node* node = scene.CreateRoot("Label" + std::to_string(i));
        // The fields are set after AddComponent, so the test relies on OnEnable running only once
        // they are filled in; it would otherwise use null pointers.
        auto& label = node->AddComponent<CoinLabel>();
        label.Coins = &coins;
        label.Visible = &visible;
      }
    });
    platform::SceneManager::Register("Empty", [](platform::Scene&) {});
    ASSERT_NE(platform::SceneManager::LoadScene("Hud"), nullptr);
    EXPECT_EQ(coins.TypedListenerCount(), 3u);
    EXPECT_EQ(visible.ListenerCount(), 3u);
    runtime.Step();

    ASSERT_NE(platform::SceneManager::LoadScene("Empty"), nullptr);
    runtime.Step();
    EXPECT_EQ(coins.TypedListenerCount(), 0u);
    // Nothing is registered now. A leftover registration would make this raise call into a
    // component of the unloaded scene.
    coins.RaiseEvent(5);
    visible.SetValue(true);

    ASSERT_NE(platform::SceneManager::LoadScene("Hud"), nullptr);
    EXPECT_EQ(coins.TypedListenerCount(), 3u);
    // The Hud builder captures this test's local assets by reference, so it must not stay
    // registered after the test. The loaded scene remains, which leaves its three labels for the
    // shutdown to disable.
    platform::SceneManager::ClearRegistry();
  }
  // Shutdown disabled every component before it was freed.
  EXPECT_EQ(coins.TypedListenerCount(), 0u);
  EXPECT_EQ(visible.ListenerCount(), 0u);
  coins.RaiseEvent(6);
  visible.SetValue(false);
}

}  // namespace
