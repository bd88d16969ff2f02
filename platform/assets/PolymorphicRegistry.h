#pragma once
// Records held through a polymorphic base, such as a list of ability kinds where each entry is a
// subclass. In JSON each object names its class: {"type": "Damage", "amount": 3}.
//
//   PolymorphicRegistry<AbilityBase>::Global().Register<DamageAbility>("Damage");
//   std::vector<std::unique_ptr<AbilityBase>> Abilities;   // a field like any other
//   std::unique_ptr<AbilityBase> copy = Clone(*Abilities[0]);  // same concrete class
//
// Each registered class is a Record (its Fields visit the base's fields first) and default
// constructible. A null entry reads and writes as null. Registration follows the same rules and
// the same static-library caution as AssetTypeRegistry: prefer an explicit registration
// function per layer; a static PolymorphicRegistrar works in files that are linked anyway.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/assets/Record.h"

namespace platform {

template <class Base>
class PolymorphicRegistry {
 public:
  struct Kind {
    std::string Name;
    std::type_index Type;
    std::unique_ptr<Base> (*Read)(const JsonReader&, const nlohmann::json&);
    void (*Write)(JsonWriter&, const Base&, nlohmann::json&);
  };

  // One registry per base class for the whole process (a function-local static, safe to use
  // from static initialisers).
  static PolymorphicRegistry& Global() {
    static PolymorphicRegistry registry;
    return registry;
  }

  // Same class under the same name again does nothing; a name taken by another class, a class
  // under a second name, or a class with its own "type" field throws std::logic_error.
  template <class Derived>
  const Kind& Register(std::string name) {
    static_assert(std::is_base_of_v<Base, Derived>, "a kind derives from the registry's base");
    static_assert(Record<Derived>, "a kind describes its fields with a Fields member template");
    static_assert(std::is_default_constructible_v<Derived>, "a kind is created empty, then read");
    const std::type_index type(typeid(Derived));
    if (auto it = _kinds.find(name); it != _kinds.end()) {
      if (it->second.Type == type) return it->second;
      throw std::logic_error("kind name '" + name + "' of " + ClassNameOf(typeid(Base)) + " is already taken by " +
                             ClassNameOf(it->second.Type));
    }
    if (const Kind* other = FindByType(type))
      throw std::logic_error(ClassNameOf(type) + " is already registered as '" + other->Name + "'");
    Derived probe;
    detail::FieldNameCollector names;
    probe.Fields(names);
    if (names.Contains("type"))
      throw std::logic_error(ClassNameOf(type) + " has a field named \"type\", which names the kind in JSON");
    Kind kind{name, type, &ReadKind<Derived>, &WriteKind<Derived>};
    return _kinds.emplace(std::move(name), std::move(kind)).first->second;
  }

  const Kind* Find(std::string_view name) const {
    auto it = _kinds.find(name);
    return it == _kinds.end() ? nullptr : &it->second;
  }
  const Kind* FindByType(std::type_index type) const {
    for (const auto& [name, kind] : _kinds)
      if (kind.Type == type) return &kind;
    return nullptr;
  }
  // "Damage, Heal": the registered names, sorted.
  std::string NameList() const {
    std::string list;
    for (const auto& [name, kind] : _kinds) {
      if (!list.empty()) list += ", ";
      list += name;
    }
    return list;
  }

  // An object {"type": name, ...fields} into a new object of the named class.
  std::unique_ptr<Base> Read(const JsonReader& reader, const nlohmann::json& value) const {
    const nlohmann::json* type = reader.Find(value, "type");
    if (type == nullptr) reader.FailField(value, "type", "missing (expected one of " + NameList() + ")");
    if (!type->is_string()) reader.Fail(*type, "expected a kind name (one of " + NameList() + "), " + DescribeJsonValue(*type));
    const Kind* kind = Find(type->get_ref<const std::string&>());
    if (kind == nullptr)
      reader.Fail(*type, "unknown kind '" + type->get_ref<const std::string&>() + "' (expected one of " + NameList() + ")");
    return kind->Read(reader, value);
  }

  void Write(JsonWriter& writer, const Base& object, nlohmann::json& out) const {
    const Kind* kind = FindByType(std::type_index(typeid(object)));
    if (kind == nullptr)
      throw std::logic_error(ClassNameOf(typeid(object)) + " is not a registered kind of " + ClassNameOf(typeid(Base)));
    kind->Write(writer, object, out);
    out["type"] = kind->Name;
  }

  // A deep copy of the same concrete class (see DeepCopy).
  std::unique_ptr<Base> Clone(const Base& object) const {
    detail::CopyWriter writer;
    nlohmann::json json;
    Write(writer, object, json);
    detail::CopyReader reader(json, writer);
    return Read(reader, json);
  }

 private:
  template <class Derived>
  static std::unique_ptr<Base> ReadKind(const JsonReader& reader, const nlohmann::json& value) {
    auto object = std::make_unique<Derived>();
    ReadFields(reader, value, *object);
    return object;
  }
  template <class Derived>
  static void WriteKind(JsonWriter& writer, const Base& object, nlohmann::json& out) {
    WriteFields(writer, static_cast<const Derived&>(object), out);
  }

  std::map<std::string, Kind, std::less<>> _kinds;
};

// Registers Derived as a kind of Base from a static initialiser.
template <class Base, class Derived>
struct PolymorphicRegistrar {
  explicit PolymorphicRegistrar(std::string name) {
    PolymorphicRegistry<Base>::Global().template Register<Derived>(std::move(name));
  }
};

// A deep copy of `object` keeping its concrete class, through Base's global registry.
template <class Base>
std::unique_ptr<Base> Clone(const Base& object) {
  return PolymorphicRegistry<Base>::Global().Clone(object);
}

// An owned object: polymorphic bases go through their registry, other classes are read as their
// own type. null is "none".
template <class T>
struct JsonCodec<std::unique_ptr<T>> {
  static constexpr std::string_view Expected = std::is_polymorphic_v<T> ? "an object with a \"type\"" : "an object";
  static void Read(const JsonReader& r, const nlohmann::json& v, std::unique_ptr<T>& out) {
    if (v.is_null()) {
      out.reset();
    } else if constexpr (std::is_polymorphic_v<T>) {
      out = PolymorphicRegistry<T>::Global().Read(r, v);
    } else {
      auto object = std::make_unique<T>();
      r.ReadValue(v, *object);
      out = std::move(object);
    }
  }
  static void Write(JsonWriter& w, const std::unique_ptr<T>& value, nlohmann::json& out) {
    if (!value) {
      out = nullptr;
    } else if constexpr (std::is_polymorphic_v<T>) {
      PolymorphicRegistry<T>::Global().Write(w, *value, out);
    } else {
      w.WriteValue(*value, out);
    }
  }
};

}  // namespace platform
