#pragma once
// The one catalogue of the game's saved state: every preferences key, its type
// and its value when missing, and the rule that forms the numbered keys. No
// component spells a key out; it names it here:
//
//     SavedKeys::TotalCash.add(prefs(), 500);
//     SavedKeys::UnlockLevel(LevelSelectionBusSimu::LevelNo).set(prefs(), 1);
//     if (SavedKeys::PPP.get(prefs()) == SavedValues::PrivacyAccepted) ...
//
// A key carries its type, so an int key cannot be read as a float by mistake
// (the store would answer the fallback and hide the slip).
//
// The cross-scene statics keep their names on the classes that own them, each in
// that class's own header, as references to their storage in
// game/services/cross_scene.h (so a level reads the selection without including
// the screen that made it):
//   LevelSelectionBusSimu::LevelNo     game/bus_frontend/level_selection_bus_simu.h
//   LevelSelectionBSM2::LevelNo        game/bus_frontend/level_selection_bsm2.h
//   LevelSelectionBusSimu_M3::LevelNo  game/bus_frontend/level_selection_bus_simu_m3.h
//   Garage::_index                     game/bus_frontend/garage.h
//   LevelSelection::LevelNo            game/second_campaign/level_selection.h
//   LevelSelection_D::LevelNo          game/second_campaign/level_selection_d.h
//   LevelSelection_2::LevelNo          game/second_campaign/level_selection_2.h
//   AdsManager::instance               game/ads/ads_manager.h
//   SoundManager::Instance             game/services/sound_manager.h

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/prefs/prefs_store.h"

template <class T>
class SavedKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, std::string>,
                  "the store holds int, float and string values");

public:
    explicit SavedKey(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // A missing key reads 0 / 0.0; string keys take the reader's default.
    T get(const engine::PrefsStore& prefs) const requires(!std::is_same_v<T, std::string>) {
        if constexpr (std::is_same_v<T, int>) {
            return prefs.get_int(name_);
        } else {
            return prefs.get_float(name_);
        }
    }
    std::string get(const engine::PrefsStore& prefs,
                    std::string_view fallback) const requires std::is_same_v<T, std::string> {
        return prefs.get_string(name_, fallback);
    }

    void set(engine::PrefsStore& prefs, const T& value) const {
        if constexpr (std::is_same_v<T, int>) {
            prefs.set_int(name_, value);
        } else if constexpr (std::is_same_v<T, float>) {
            prefs.set_float(name_, value);
        } else {
            prefs.set_string(name_, value);
        }
    }

    // Balances are plain ints that purchases may drive negative; the sum saturates
    // at the int range instead of overflowing.
    int add(engine::PrefsStore& prefs, int delta) const requires std::is_same_v<T, int>;

    bool exists(const engine::PrefsStore& prefs) const { return prefs.has_key(name_); }

    friend bool operator==(const SavedKey& a, const SavedKey& b) { return a.name_ == b.name_; }

private:
    std::string name_;
};

// The same saturation rule for in-memory arithmetic on balances.
int saturating_add(int a, int b);

template <class T>
int SavedKey<T>::add(engine::PrefsStore& prefs, int delta) const requires std::is_same_v<T, int> {
    const int sum = saturating_add(get(prefs), delta);
    set(prefs, sum);
    return sum;
}

struct SavedKeys {
    // Keys that carry a level number or a vehicle index: the fixed prefix, then the
    // number in decimal digits with no leading zeros ("UnlockLevel" + 3 is
    // "UnlockLevel3"). Numbers are 0-based; a negative one keeps its minus sign.
    static std::string numbered(std::string_view prefix, int number);

    // --- currencies and progress (int unless noted)
    static inline const SavedKey<int> TotalCash{"TotalCash"};
    static inline const SavedKey<int> TotalCash_Diomnd{"TotalCash_Diomnd"};
    static inline const SavedKey<int> TotalCash_Purple{"TotalCash_Purple"};
    // One family for two lists: the Mode 1 list and the Gameplay2 list.
    static SavedKey<int> UnlockLevel(int levelNo) {
        return SavedKey<int>(numbered("UnlockLevel", levelNo));
    }
    static SavedKey<int> UnlockLevelM2(int levelNo) {
        return SavedKey<int>(numbered("UnlockLevelM2", levelNo));
    }
    static SavedKey<int> UnlockLevelM3(int levelNo) {
        return SavedKey<int>(numbered("UnlockLevelM3", levelNo));
    }
    // Both second-campaign lists (school bus and off-road).
    static SavedKey<int> UnlockLevelMD(int levelNo) {
        return SavedKey<int>(numbered("UnlockLevelMD", levelNo));
    }
    // Completion percentages of Modes 1, 2 and 3, 0 to 100 in steps of 10.
    static inline const SavedKey<int> Total_Mode_Complt_M2{"Total_Mode_Complt_M2"};
    static inline const SavedKey<int> Total_Mode_Complt_M10{"Total_Mode_Complt_M10"};
    static inline const SavedKey<int> Total_Mode_Complt_M13{"Total_Mode_Complt_M13"};
    // Progress bar fills of Modes 1, 2 and 3; they grow past 1.0 up to about 1.1.
    static inline const SavedKey<float> fillM1{"fillM1"};
    static inline const SavedKey<float> fillM2{"fillM2"};
    static inline const SavedKey<float> fillM3{"fillM3"};
    static SavedKey<int> Vehicle(int vehicleIndex) {
        return SavedKey<int>(numbered("Vehicle", vehicleIndex));
    }
    // The coin claim's step; the only key tested for presence.
    static inline const SavedKey<int> counter{"counter"};

    // --- settings and profile
    static inline const SavedKey<float> MY_music{"MY_music"};
    static inline const SavedKey<float> MY_Sound{"MY_Sound"};
    static inline const SavedKey<int> All_Sounds{"All_Sounds"};
    static inline const SavedKey<int> MyControl{"MyControl"};
    static inline const SavedKey<int> avtr{"avtr"};
    static inline const SavedKey<int> flag{"flag"};
    static inline const SavedKey<std::string> name{"name"};
    static inline const SavedKey<int> PF_Panel{"PF_Panel"};
    static inline const SavedKey<int> PPP{"PPP"};

    // --- Mode 3 rule checks
    static inline const SavedKey<int> Right_Indicator{"Right_Indicator"};
    static inline const SavedKey<int> Left_Indicator{"Left_Indicator"};
    static inline const SavedKey<int> chek{"chek"};
    static inline const SavedKey<int> chek_L5{"chek_L5"};
};

// The value conventions of those keys.
namespace SavedValues {
inline constexpr int Unlocked = 1;     // "UnlockLevel…" + n
inline constexpr int Owned = 1;        // "Vehicle" + n
inline constexpr int AllSoundsOn = 3;  // "All_Sounds"
inline constexpr int AllSoundsOff = 4;
inline constexpr int SteeringWheel = 0;  // "MyControl"
inline constexpr int TouchButtons = 1;
inline constexpr int Tilt = 2;
inline constexpr int NameSaved = 10;       // "PF_Panel"
inline constexpr int PrivacyAccepted = 5;  // "PPP"
inline constexpr int IndicatorOn = 3;      // "Right_Indicator", "Left_Indicator"
inline constexpr int IndicatorOff = 4;
inline constexpr int RuleFollowed = 4;  // "chek"
inline constexpr int RuleNotFollowed = 5;
inline constexpr int NoRuleBroken = 7;  // "chek_L5"
inline constexpr int RuleBroken = 8;
inline constexpr std::string_view DefaultPlayerName = "Player Name";  // "name" when missing
inline constexpr float FullVolume = 1.0f;  // "MY_music", "MY_Sound" at every bus splash
}  // namespace SavedValues
