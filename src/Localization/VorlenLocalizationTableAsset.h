#pragma once
// Every text the player reads, by key, in each language the game speaks, and the language the
// player chose (a stored text variable, so the choice survives restarts; "none" means not
// chosen yet).
//
//   {"type": "VorlenLocalizationTableAsset", "gameLanguage": "Channels/GameLanguage",
//    "languages": ["kor", "eng"],
//    "table": {"ItemGrade_Common": {"kor": "일반", "eng": "Common"},
//              "Shop_Price":       {"kor": "{0} 코인", "eng": "{0} coins", "empty": "-"}}}
//
// Each entry gives its texts by language code, and optionally its empty text under "empty"
// (shown when the entry has no text in the language asked for; "" when not given). Texts are
// returned exactly as stored; some callers fill placeholders in them.
//
// Lookup rules:
//   GetText(key)            the chosen language. When the stored choice is empty or "none", the
//                           first language of the table is stored as the choice first (which
//                           raises the language variable's own event). A key missing from the
//                           table answers the key itself; a key without a text in the language
//                           answers the entry's empty text.
//   GetText(key, language)  the given language, exactly as given ("none" is looked up like any
//                           code); the chosen language is neither read nor changed.
// Language codes compare as exact, case-sensitive text.
//
// Loading refuses an empty language list, a language code that is empty, repeated, "none" or
// "empty", a text under a language the table does not list, and (through the JSON reader) a key
// given twice.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "StateChannels/StoredVariables.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/assets/Asset.h"

namespace Vorlen::GameAssets {

class VorlenLocalizationTableAsset : public platform::Asset {
 public:
  // The language that stands for "not chosen yet".
  static constexpr std::string_view NoLanguage = "none";

  class LocalizationData {
   public:
    LocalizationData() = default;
    explicit LocalizationData(std::string empty) : _empty(std::move(empty)) {}

    // Language code -> text.
    Tesk::Tools::SerializeDictionary<std::string, std::string> Texts;

    // The text in the language, or the empty text when the entry has none in it.
    const std::string& GetText(const std::string& language) const;
    const std::string& EmptyText() const { return _empty; }

   private:
    std::string _empty;
  };

  std::vector<std::string> Languages;
  Tesk::Tools::SerializeDictionary<std::string, LocalizationData> Table;

  std::string GetText(const std::string& key) const;
  std::string GetText(const std::string& key, const std::string& language) const;

  // The stored choice, as it is (possibly "none" or empty).
  std::string ChosenLanguage() const;
  Tesk::Tools::StoredVariableString* GameLanguage() const { return _gameLanguage; }
  void SetGameLanguage(Tesk::Tools::StoredVariableString* variable) { _gameLanguage = variable; }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

 private:
  // The chosen language, storing the first language first when none is chosen.
  std::string ResolveLanguage() const;

  Tesk::Tools::StoredVariableString* _gameLanguage = nullptr;
};

}  // namespace Vorlen::GameAssets
