#pragma once
// The names of the game's shapes in the world's shape library (register_shapes,
// shapes.h): what a renderer in a scene asks to look like.

#include <string_view>

namespace content::shape {

// Vehicles. A bus body has no wheels: the wheels are their own renderers, put
// where the physics has them (bus_model.h).
inline constexpr std::string_view kCityBus = "bus.city";
inline constexpr std::string_view kSchoolBus = "bus.school";
inline constexpr std::string_view kCoach = "bus.coach";
inline constexpr std::string_view kDoubleDecker = "bus.double_decker";
inline constexpr std::string_view kMinibus = "bus.minibus";
inline constexpr std::string_view kBusDoor = "bus.door";  // opens with its animator's "open"
inline constexpr std::string_view kCar = "car";
inline constexpr std::string_view kWheel = "wheel";  // axis along x; spins with its animator

// The street.
inline constexpr std::string_view kShelter = "stop.shelter";
inline constexpr std::string_view kStopSign = "stop.sign";
inline constexpr std::string_view kTollPlaza = "toll.plaza";  // booths, islands, canopy
inline constexpr std::string_view kSignal = "signal";         // lit by its colour
// A signal's head alone, hung from a gantry: the housing fills the box, lit as kSignal.
inline constexpr std::string_view kSignalHead = "signal.head";
inline constexpr std::string_view kStreetLight = "street.light";
inline constexpr std::string_view kTree = "tree";           // a broadleaf with a round crown
inline constexpr std::string_view kSignPost = "sign.post";  // a plate on a post, in its colour
inline constexpr std::string_view kBench = "bench";

// The countryside. Buildings face +z, the ridge of their pitched roofs along z;
// the box spans walls and roof.
inline constexpr std::string_view kHouse = "country.house";
inline constexpr std::string_view kBarn = "country.barn";
inline constexpr std::string_view kChurch = "country.church";  // its tower toward -z
inline constexpr std::string_view kConifer = "tree.conifer";
inline constexpr std::string_view kBirch = "tree.birch";
inline constexpr std::string_view kBush = "bush";

// People. A person walks while its animator's "walk" is set or its timeline plays.
inline constexpr std::string_view kPerson = "person";
inline constexpr std::string_view kSeatedPerson = "person.seated";

// Animals. A lion faces +z.
inline constexpr std::string_view kLion = "animal.lion";

// Markers glow: checkpoints, the finish, effects.
inline constexpr std::string_view kMarker = "marker";
// A lit lamp: a box glowing in its colour (a bus's headlights, brake and reverse lamps).
inline constexpr std::string_view kLamp = "lamp";

}  // namespace content::shape
