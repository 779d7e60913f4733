#pragma once

#include <string>

namespace game {

// Every preferences key the game reads or writes. Integers read 0, floats 0.0 and
// strings the empty text when never written, unless noted.
namespace keys {
inline constexpr const char* kLevel = "Level";                  // level being played, from 1
inline constexpr const char* kUnlockedLevel = "UnlockedLevel";  // highest playable level
inline constexpr const char* kVehicle = "Vehicle";              // chosen character, 1 to 6
inline constexpr const char* kTotalEarning = "TotalEarning";    // cash balance
inline constexpr const char* kEarning = "Earning";              // cash from the level just ended
inline constexpr const char* kTime = "Time";                    // whole seconds left at completion
inline constexpr const char* kGameOver = "GameOver";            // game-over reason (string)
inline constexpr const char* kShowRateDialog = "ShowRateDialog";  // read with default 1
inline constexpr int kShowRateDialogDefault = 1;
inline constexpr const char* kAlreadyRated = "AlreadyRated";
inline constexpr const char* kRateUs = "RateUs";
inline constexpr const char* kRemaningTime = "RemaningTime";  // float
// Written and never read back.
inline constexpr const char* kTexture = "texture";
inline constexpr const char* kControl = "Control";
inline constexpr const char* kNextTarget = "NextTarget";
inline constexpr const char* kUnlockLevelAdd = "unlockleveladd";
inline constexpr const char* kFirstRun = "1";     // string "1 0", with the first "UnlockedLevel"
inline constexpr const char* kRateus = "Rateus";  // not the same key as "RateUs"

// "Vehicle1" to "Vehicle6": ownership of character n (1 owned, 0 locked).
std::string owned_vehicle(int character);
}  // namespace keys

// The four values of the game-over reason, compared case-sensitively.
namespace reasons {
inline constexpr const char* kLevelComplete = "LevelComplete";
inline constexpr const char* kTimeUp = "TimeUp";
inline constexpr const char* kCrash = "Crash";
inline constexpr const char* kLevelSkipped = "LevelSkipped";
}  // namespace reasons

// Scenes the game loads by name.
namespace scenes {
inline constexpr const char* kMainMenu = "Main Menu";
inline constexpr const char* kGamePlay = "Game Play";
inline constexpr const char* kGameOver = "Game Over";
// "Level" followed by the number in decimal: 12 is "Level12".
std::string level(int number);
}  // namespace scenes

}  // namespace game
