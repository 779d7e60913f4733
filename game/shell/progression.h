#pragma once

namespace curb {
class Component;
class PrefsStore;
}  // namespace curb

namespace game {

// The store the progress keys live in, as every screen and level reaches it.
curb::PrefsStore& prefs(const curb::Component& c);

// The rules that every screen applies the same way.
namespace progression {

// Sums and products of stored progress stop at the limits of an int instead of
// overflowing: a store edited by hand may hold any value.
int saturating_add(int a, int b);
int saturating_mul(int a, int b);

// The highest level a Next button still advances from.
inline constexpr int kLastLevelWithNext = 9;

// A completed level unlocks the next one only when it was the highest unlocked:
// if "UnlockedLevel" equals "Level", "UnlockedLevel" grows by one.
void unlock_on_completion(curb::PrefsStore& store);

// While "Level" is at most 9, raises it by one and returns true; otherwise
// changes nothing and returns false (the caller then does nothing at all).
bool advance_level(curb::PrefsStore& store);

// "TotalEarning" += "Earning", both read just before the write; the new balance.
int pay(curb::PrefsStore& store);

}  // namespace progression
}  // namespace game
