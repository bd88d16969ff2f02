#pragma once
// Property injectors: data assets that read and write one property of a component through a
// uniform set of typed accessors, so a generic tool can drive the alpha of a text or a group,
// the colour of a sprite or an image, or the position or scale of a transform without knowing
// the component's kind.
//
//   PropertyInjector<>     the fourteen accessors with their defaults: getters answer the zero
//                          value of their type (0, zero vectors, the identity rotation, white,
//                          the empty text), setters do nothing
//   PropertyInjector<T>    handles components of kind T
//
// Each injector overrides the getter and setter of its property's type; both cast the given
// component with Get, so a component of another kind (or none) reads as the default and is
// left alone by the setter. The component argument is anything a node carries, the node
// itself standing for its transform.
#include <string>

#include "StateChannels/ComponentStrategy.h"
#include "StateChannels/ValueTypes.h"
#include "platform/util/Math.h"

namespace Tesk::Tools {

template <class T = void>
class PropertyInjector;

template <>
class PropertyInjector<void> : public ComponentStrategy<> {
 public:
  virtual float GetSingle(platform::Object* component) const { return 0; }
  virtual void SetSingle(platform::Object* component, float value) const {}
  virtual platform::Vec2 GetVector2(platform::Object* component) const { return {0, 0}; }
  virtual void SetVector2(platform::Object* component, platform::Vec2 value) const {}
  virtual platform::Vec3 GetVector3(platform::Object* component) const { return {0, 0, 0}; }
  virtual void SetVector3(platform::Object* component, platform::Vec3 value) const {}
  virtual Vector4 GetVector4(platform::Object* component) const { return {0, 0, 0, 0}; }
  virtual void SetVector4(platform::Object* component, Vector4 value) const {}
  virtual Quaternion GetQuaternion(platform::Object* component) const { return Quaternion::Identity(); }
  virtual void SetQuaternion(platform::Object* component, Quaternion value) const {}
  virtual platform::Color GetColor(platform::Object* component) const { return platform::Color::White(); }
  virtual void SetColor(platform::Object* component, platform::Color value) const {}
  virtual std::string GetString(platform::Object* component) const { return {}; }
  virtual void SetString(platform::Object* component, const std::string& value) const {}

 protected:
  PropertyInjector() = default;
};

template <class T>
class PropertyInjector : public PropertyInjector<void> {
 public:
  std::type_index ComponentType() const override { return typeid(T); }
  // The component as a T, or null when it is none or not a T.
  T* Get(platform::Object* component) const { return dynamic_cast<T*>(component); }

 protected:
  PropertyInjector() = default;
  platform::Object* FindComponentOn(platform::Node& node) const override { return detail::FindOn<T>(node); }
};

}  // namespace Tesk::Tools
