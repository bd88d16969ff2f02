/*
 * Saves a record through DataStorage under its own key; the default read takes no fields but still
 * insists on an object.
 */
#include "Engine/Storage/StorageElement.h"

#include "Engine/Storage/DataStorage.h"

namespace Tesk::Engine {

bool StorageElement::SaveData() const { return DataStorage::SaveData(*this, _objectId); }

void StorageElement::ReadJson(const platform::JsonReader& reader, const nlohmann::json& in) {
  if (!in.is_object()) reader.Fail(in, "expected an object, " + platform::DescribeJsonValue(in));
}

}  // namespace Tesk::Engine
