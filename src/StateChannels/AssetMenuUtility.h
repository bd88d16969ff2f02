#pragma once
// Where the framework's classes appear in the editor's menus: the orders and paths of the
// asset-creation menu's sections (variables, events, collections and their Advanced
// submenus) and the folders of the add-component menu. Asset registrations and the listener
// components build their menu data from these, so the menus stay grouped however many kinds
// are added.
#include <string_view>

namespace Tesk::Tools::Internal {

inline constexpr int ASSET_MENU_ORDER_VARIABLES = 121;
inline constexpr int ASSET_MENU_ORDER_EVENTS = 122;
inline constexpr int ASSET_MENU_ORDER_COLLECTIONS = 123;
inline constexpr int ASSET_MENU_ORDER_ADVANCED_VARIABLES = 151;
inline constexpr int ASSET_MENU_ORDER_ADVANCED_EVENTS = 152;
inline constexpr int ASSET_MENU_ORDER_ADVANCED_COLLECTIONS = 153;

inline constexpr std::string_view VARIABLE_SUBMENU = "Variables/";
inline constexpr std::string_view RUNTIME_VARIABLE_SUBMENU = "Variables/Runtime/";
inline constexpr std::string_view GAME_EVENT = "Game Events/";
inline constexpr std::string_view COLLECTION_SUBMENU = "Collections/";
inline constexpr std::string_view ADVANCED_VARIABLE_SUBMENU = "Variables/Advanced/";
inline constexpr std::string_view RUNTIME_ADVANCED_VARIABLE_SUBMENU = "Variables/Advanced/Runtime/";
inline constexpr std::string_view ADVANCED_GAME_EVENT = "Game Events/Advanced/";
inline constexpr std::string_view ADVANCED_COLLECTION_SUBMENU = "Collections/Advanced/";

// The framework's folder in the add-component menu, and its listener folder below it.
inline constexpr std::string_view ADD_COMPONENT_ROOT_MENU = "Tesk/";
inline constexpr std::string_view EVENT_LISTENER_SUBMENU = "Tesk/Event Listeners/";

}  // namespace Tesk::Tools::Internal
