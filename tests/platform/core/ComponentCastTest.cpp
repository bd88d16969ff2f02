// Finding components by class or interface: the remembered casts give what dynamic_cast gives,
// for interfaces that sit at an offset inside the component, for misses, for classes first seen
// after many others, and for destroyed components, which no lookup finds.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

using namespace platform;

namespace {

class IPainter {
 public:
  virtual ~IPainter() = default;
  virtual int Paint() const = 0;
};
class IClicker {
 public:
  virtual ~IClicker() = default;
  virtual int Click() = 0;
};

struct Padding {
  char Bytes[40] = {};
  virtual ~Padding() = default;
};

// The interfaces sit behind a padded base, so they are not at the component's address.
class Button : public Component, public Padding, public IPainter, public IClicker {
 public:
  int Paint() const override { return 1; }
  int Click() override { return ++Clicks; }
  int Clicks = 0;
};
class FancyButton : public Button {
 public:
  int Paint() const override { return 2; }
};
class Label : public Component, public IPainter {
 public:
  int Paint() const override { return 3; }
};
class Plain : public Component {};

template <int N>
class Numbered : public Component {};

template <int... N>
void AddNumbered(Node& node, std::integer_sequence<int, N...>) {
  (node.AddComponent<Numbered<N>>(), ...);
}

TEST(ComponentCast, AgreesWithDynamicCastForClassesAndInterfaces) {
  Runtime runtime;
  Node* node = Node::Create("node");
  Component* components[] = {&node->AddComponent<Plain>(), &node->AddComponent<Button>(),
                             &node->AddComponent<FancyButton>(), &node->AddComponent<Label>()};
  // Twice: the first pass works each answer out, the second reads it back.
  for (int pass = 0; pass < 2; ++pass) {
    for (Component* c : components) {
      EXPECT_EQ(ComponentCast<IPainter>(c), dynamic_cast<IPainter*>(c));
      EXPECT_EQ(ComponentCast<IClicker>(c), dynamic_cast<IClicker*>(c));
      EXPECT_EQ(ComponentCast<Button>(c), dynamic_cast<Button*>(c));
      EXPECT_EQ(ComponentCast<Label>(c), dynamic_cast<Label*>(c));
      EXPECT_EQ(ComponentCast<const IPainter>(static_cast<const Component*>(c)), dynamic_cast<const IPainter*>(c));
      EXPECT_EQ(ComponentCast<Component>(c), c);
    }
  }
  ASSERT_NE(ComponentCast<IClicker>(components[2]), nullptr);
  EXPECT_EQ(ComponentCast<IClicker>(components[2])->Click(), 1);
  EXPECT_EQ(ComponentCast<IPainter>(components[2])->Paint(), 2);
  EXPECT_EQ(ComponentCast<IPainter>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, LookupsFindTheFirstMatchAmongManyClassesAndSkipDestroyedOnes) {
  Runtime runtime;
  Node* node = Node::Create("node");
  AddNumbered(*node, std::make_integer_sequence<int, 40>{});  // more classes than the first table holds
  Label& label = node->AddComponent<Label>();
  Button& button = node->AddComponent<Button>();
  EXPECT_EQ(node->GetComponent<IPainter>(), &label);
  EXPECT_EQ(node->GetComponent<IClicker>(), &button);
  EXPECT_EQ(node->GetComponent<Numbered<39>>(), node->GetComponentAt(39));
  EXPECT_EQ(node->GetComponent<FancyButton>(), nullptr);
  std::vector<IPainter*> painters;
  node->GetComponents(painters);
  EXPECT_EQ(painters, (std::vector<IPainter*>{&label, &button}));

  Destroy(&label);
  runtime.Step();
  EXPECT_EQ(node->GetComponent<IPainter>(), &button);
}

}  // namespace
