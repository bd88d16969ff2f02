/*
 * Loads texts per key and language from JSON, answers lookups from them and writes them back. A
 * lookup without a language first resolves one, which may write the first listed language into the
 * stored variable; a lookup with a language uses it as given. An unknown key answers itself, while
 * a known key without a text in that language answers its entry's empty text. Load reads the
 * languages before the table, since each entry is checked against that list.
 */
#include "Localization/VorlenLocalizationTableAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/assets/AssetLoadContext.h"

namespace Vorlen::GameAssets {
namespace {

constexpr std::string_view EmptyTextField = "empty";

bool IsUnchosen(const std::string& language) { return language.empty() || language == VorlenLocalizationTableAsset::NoLanguage; }

}  // namespace

const std::string& VorlenLocalizationTableAsset::LocalizationData::GetText(const std::string& language) const {
  const std::string* text = Texts.Find(language);
  return text != nullptr ? *text : _empty;
}

std::string VorlenLocalizationTableAsset::ChosenLanguage() const {
  return _gameLanguage != nullptr ? _gameLanguage->Value() : std::string();
}

std::string VorlenLocalizationTableAsset::ResolveLanguage() const {
  std::string language = ChosenLanguage();
  // A chosen language is returned even when Languages does not list it. With no languages loaded
  // there is nothing to fall back on, so an unchosen value goes back unchanged.
  if (!IsUnchosen(language) || Languages.empty()) return language;
  if (_gameLanguage != nullptr) {
    // Storing the fallback lets later lookups find a chosen language and skip this branch.
    _gameLanguage->SetValue(Languages.front());
    language = _gameLanguage->Value();
  }
  // A store that refused the write still answers in the first language for this lookup.
  return IsUnchosen(language) ? Languages.front() : language;
}

std::string VorlenLocalizationTableAsset::GetText(const std::string& key) const { return GetText(key, ResolveLanguage()); }

std::string VorlenLocalizationTableAsset::GetText(const std::string& key, const std::string& language) const {
  const LocalizationData* entry = Table.Find(key);
  if (entry == nullptr) return key;
  return entry->GetText(language);
}

void VorlenLocalizationTableAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  for (auto it = data.begin(); it != data.end(); ++it)
    if (it.key() != "type" && it.key() != "gameLanguage" && it.key() != "languages" && it.key() != "table")
      ctx.FailField(data, it.key(), "unknown field (fields are: gameLanguage, languages, table)");

  _gameLanguage = ctx.Ref<Tesk::Tools::StoredVariableString>(data, "gameLanguage");

  const nlohmann::json& languages = ctx.Array(data, "languages");
  if (languages.empty()) ctx.FailField(data, "languages", "expected at least one language code (the first is the fallback)");
  Languages.clear();
  for (const auto& entry : languages) {
    const std::string code = ctx.As<std::string>(entry);
    // Both words are taken: ResolveLanguage would read the first as unchosen, and the table loop
    // below skips the second as a language.
    if (code.empty() || code == NoLanguage || code == EmptyTextField)
      ctx.Fail(entry, "expected a language code, got \"" + code + "\" (\"none\" means not chosen and \"empty\" names the empty text)");
    if (std::find(Languages.begin(), Languages.end(), code) != Languages.end())
      ctx.Fail(entry, "language \"" + code + "\" is listed twice");
    Languages.push_back(code);
  }
  std::string languageList;
  // Joined once for the error message below: kor and eng give "kor, eng".
  for (const std::string& code : Languages) languageList += (languageList.empty() ? "" : ", ") + code;

  Table.Clear();
  const nlohmann::json& table = ctx.Object(data, "table");
  for (auto it = table.begin(); it != table.end(); ++it) {
    const nlohmann::json& texts = it.value();
    if (!texts.is_object())
      ctx.Fail(texts, "expected the key's texts by language {\"kor\": ..., \"eng\": ...}, " + platform::DescribeJsonValue(texts));
    // The empty text is optional and goes in through the constructor. The loop below has to skip
    // its field, which would otherwise be reported as an unknown language.
    LocalizationData entry(ctx.String(texts, EmptyTextField, ""));
    for (auto text = texts.begin(); text != texts.end(); ++text) {
      if (text.key() == EmptyTextField) continue;
      if (std::find(Languages.begin(), Languages.end(), text.key()) == Languages.end())
        ctx.FailField(texts, text.key(), "unknown language \"" + text.key() + "\" (the table's languages are " + languageList + ")");
      entry.Texts.Add(text.key(), ctx.As<std::string>(text.value()));
    }
    // Keys of one JSON object are unique (the parser refuses a repeated one).
    Table.Add(it.key(), std::move(entry));
  }
}

void VorlenLocalizationTableAsset::Save(nlohmann::json& data) const {
  platform::JsonWriter writer;
  writer.WriteAsset(_gameLanguage, data["gameLanguage"]);
  data["languages"] = Languages;
  nlohmann::json table = nlohmann::json::object();
  for (const auto& [key, entry] : Table) {
    nlohmann::json texts = nlohmann::json::object();
    // Left out when empty, since Load reads a missing field as an empty string and both forms load
    // the same.
    if (!entry.EmptyText().empty()) texts[std::string(EmptyTextField)] = entry.EmptyText();
    for (const auto& [language, text] : entry.Texts) texts[language] = text;
    table[key] = std::move(texts);
  }
  data["table"] = std::move(table);
}

}  // namespace Vorlen::GameAssets
