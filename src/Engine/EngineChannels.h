#pragma once
// The ids of the shared channels the app layer reads and writes, as files under assets/: every
// side asks the asset database for the same id and so holds the same object.
//
//   IsSceneLoadingCompleted  RuntimeVariableBool, starts true; false while a scene change runs
//   IsPopupAble              RuntimeVariableBool, starts true; popups open only while true
//   IsPopupOpen              RuntimeVariableBool; true while any popup of the scene is open
//   IsJoystickEnabled        RuntimeVariableBool, starts true; false while a popup asks for it
//   PopupState               GameEventPopupState; raise with a type to open that popup
//   ClosePopup               GameEvent; raise to close the topmost popup
//   CollectCoin              GameEventCollectData; raise to fly a gain of coins to its counter
namespace Tesk::Engine::Channels {

inline constexpr const char* IsSceneLoadingCompleted = "Channels/IsSceneLoadingCompleted";
inline constexpr const char* IsPopupAble = "Channels/IsPopupAble";
inline constexpr const char* IsPopupOpen = "Channels/IsPopupOpen";
inline constexpr const char* IsJoystickEnabled = "Channels/IsJoystickEnabled";
inline constexpr const char* PopupState = "Channels/PopupState";
inline constexpr const char* ClosePopup = "Channels/ClosePopup";
inline constexpr const char* CollectCoin = "Channels/CollectCoin";

}  // namespace Tesk::Engine::Channels
