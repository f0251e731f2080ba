// The game's 212 technologies by number: the index of a name is the
// technology's number everywhere (the status bytes of a tree, the technology
// bytes of a saved game). Entry 212 stays empty. The editor's lists show these
// names, which are all different.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "techtree/TechTreeBlock.h"

namespace vh {

// One less than kTechStatusCount (213), so valid technology numbers run from 0 to 211 while the
// table and a tree's Status array both reach 212. Loops over technologies, such as the one in
// TechNumber and the one in the TechTreeEditor constructor, stop at this count, so the last slot
// is never listed or found as a technology.
inline constexpr std::size_t kTechCount = 212;

using TechNameTable = std::array<std::string_view, kTechStatusCount>;

// The table in the order of the game's technology bytes, every name spelled as it
// always was ("Marrine Barracks" included).
constexpr TechNameTable BuildTechNames() {
  // The position of a string is its number, so the order must stay as it is even where it is not
  // alphabetical: "Planet Construction" stands at 16, between "Artemis System Net" at 15 and
  // "Assault Shuttles" at 17. That is why the editor sorts its lists itself. The 212 strings fill
  // a 213-entry array, and aggregate initialization leaves the last entry an empty view. The views
  // point at string literals, which live as long as the program, so a name may be kept without
  // copying it.
  return {
      // 0-9
      "No Tech",
      "Achilles Targeting Unit",
      "Adamantium Armor",
      "Advanced City Planning",
      "Advanced Damage Control",
      "Alien Management Center",
      "Android Farmers",
      "Android Scientists",
      "Android Workers",
      "Anti-Grav Harness",
      // 10-19
      "Anti-Matter Bomb",
      "Anti-Matter Drive",
      "Anti-Matter Torpedoes",
      "Anti-Missile Rockets",
      "Armor Barracks",
      "Artemis System Net",
      "Planet Construction",
      "Assault Shuttles",
      "Astro University",
      "Atmospheric Renewer",
      // 20-29
      "Augmented Engines",
      "Autolab",
      "Automated Factories",
      "Automated Repair Unit",
      "Battleoids",
      "Battle Pods",
      "Battle Scanner",
      "Battlestation",
      "Bio-Terminator",
      "Biomorphic Fungi",
      // 30-39
      "Black Hole Generator",
      "Bomber Bays",
      "Capitol",
      "Class I Shield",
      "Class III Shield",
      "Class V Shield",
      "Class VII Shield",
      "Class X Shield",
      "Cloaking Device",
      "Cloning Center",
      // 40-49
      "Colony Base",
      "Colony Ship",
      "Confederation",
      "Cyber-Security Link",
      "Cybertronic Computer",
      "Damper Field",
      "Dauntless Guidance System",
      "Death Ray",
      "Death Spores",
      "Deep Core Mining",
      // 50-59
      "Core Waste Dumps",
      "Deuterium Fuel Cells",
      "Dimensional Portal",
      "Displacement Device",
      "Disruptor Cannon",
      "Doom Star Construction",
      "Reinforced Hull",
      "ECM Jammer",
      "Electronic Computer",
      "Emissions Guidance System",
      // 60-69
      "Energy Absorber",
      "Biospheres",
      "Evolutionary Mutation",
      "Extended Fuel Tanks",
      "Fast Missile Racks",
      "Federation",
      "Fighter Bays",
      "Fighter Garrison",
      "Food Replicators",
      "Freighters",
      // 70-79
      "Fusion Beam",
      "Fusion Bomb",
      "Fusion Drive",
      "Fusion Rifle",
      "Gaia Transformation",
      "Galactic Currency Exchange",
      "Galactic Cybernet",
      "Galactic Unification",
      "Gauss Cannon",
      "Graviton Beam",
      // 80-89
      "Gyro Destabilizer",
      "Hard Shields",
      "Heavy Armor",
      "Heavy Fighter Bays",
      "Heightened Intelligence",
      "High Energy Focus",
      "Holo Simulator",
      "Hydroponic Farm",
      "Hyper Drive",
      "Megafluxers",
      // 90-99
      "Hyper-X Capacitors",
      "Hyperspace Communications",
      "Imperium",
      "Inertial Nullifier",
      "Inertial Stabilizer",
      "Interphased Drive",
      "Ion Drive",
      "Ion Pulse Cannon",
      "Iridium Fuel Cells",
      "Jump Gate",
      // 100-109
      "Laser Cannon",
      "Laser Rifle",
      "Lightning Field",
      "Marrine Barracks",
      "Mass Driver",
      "Mauler Device",
      "Merculite Missile",
      "Microbiotics",
      "Microlite Construction",
      "Outpost Ship",
      // 110-119
      "Moleculartronic Computer",
      "Multi-Wave ECM Jammer",
      "Multi-Phased Shields",
      "Nano Disassemblers",
      "Neural Scanner",
      "Neutron Blaster",
      "Neutron Scanner",
      "Neutronium Armor",
      "Neutronium Bomb",
      "Nuclear Bomb",
      // 120-129
      "Nuclear Drive",
      "Nuclear Missile",
      "Optronic Computer",
      "Particle Beam",
      "Personal Shield",
      "Phase Shifter",
      "Phasing Cloak",
      "Phasor",
      "Phasor Rifle",
      "Planetary Barrier Shield",
      // 130-139
      "Planetary Flux Shield",
      "Planetary Gravity Generator",
      "Planetary Missile Base",
      "Ground Batteries",
      "Planetary Radiation Shield",
      "Planetary Stock Exchange",
      "Planetary Supercomputer",
      "Plasma Cannon",
      "Plasma Rifle",
      "Plasma Torpedoes",
      // 140-149
      "Plasma Web",
      "Pleasure Dome",
      "Pollution Processor",
      "Positronic Computer",
      "Powered Armor",
      "Pulse Rifle",
      "Proton Torpedoes",
      "Psionics",
      "Pulsar",
      "Pulson Missile",
      // 150-159
      "Quantum Detonator",
      "Rangemaster Unit",
      "Recyclotron",
      "Reflection Field",
      "Robotic Factory",
      "Research Laboratory",
      "Robo-Miners",
      "Space Scanner",
      "Scout Lab",
      "Security Stations",
      // 160-169
      "Sensors",
      "Shield Capacitors",
      "Soil Enrichment",
      "Space Academy",
      "Spaceport",
      "Spatial Compressor",
      "Spy Network",
      "Standard Fuel Cells",
      "Star Base",
      "Star Fortress",
      // 170-179
      "Star Gate",
      "Stasis Field",
      "Stealth Field",
      "Stealth Suit",
      "Stellar Converter",
      "Structural Analyzer",
      "Sub-Space Communications",
      "Sub-Space Teleporter",
      "Subterranean Farms",
      "Survival Pods",
      // 180-189
      "Tachyon Communications",
      "Tachyon Scanner",
      "Telepathic Training",
      "Terraforming",
      "Thorium Fuel Cells",
      "Time Warp Facilitator",
      "Titan Construction",
      "Titanium Armor",
      "Tractor Beam",
      "Transport",
      // 190-199
      "Transporters",
      "Tritanium Armor",
      "Troop Pods",
      "Universal Antidote",
      "Urridium Fuel Cells",
      "Virtual Reality Network",
      "Warp Dissipator",
      "Warp Interdictor",
      "Weather Control System",
      "Wide Area Jammer",
      // 200-209
      "Xeno Psychology",
      "Xentronium Armor",
      "Zeon Missile",
      "Zortrium Armor",
      "Hyper-Biology",
      "Hyper-Power",
      "Hyper-Physics",
      "Hyper-Construction",
      "Hyper-Fields",
      "Hyper-Chemistry",
      // 210-211
      "Hyper-Computers",
      "Hyper-Sociology",
  };
}

// Built at compile time, which lets the check below and constant calls of TechNumber use it. Being
// inline, it is one object shared by all the sources that include this header.
inline constexpr TechNameTable TechNames = BuildTechNames();

// A name dropped from or added to the middle still compiles as a table but shifts everything after
// it, so every later status byte would be shown under the wrong name. The check stops the build
// then: with one name missing, "Hyper-Sociology" would land on 210 and leave 211 empty. Two names
// that change places leave both ends as they are, so a reordering has to be compared with the
// game's numbers by hand.
static_assert(TechNames[0] == "No Tech" && TechNames[211] == "Hyper-Sociology" && TechNames[212].empty());

// The number of the technology of that name (compared exactly); none for another text.
constexpr std::optional<std::size_t> TechNumber(std::string_view name) {
  // Bounded by kTechCount and not by the table's size: if the loop also visited entry 212, an
  // empty text would match it and come back as a technology number.
  for (std::size_t t = 0; t < kTechCount; ++t) {
    // The comparison respects case, blanks and spelling: "Marrine Barracks" gives 103, while
    // "Marine Barracks" or "marrine barracks" gives nothing. Since no two names are the same, the
    // first match is the only one.
    if (TechNames[t] == name) return t;
  }
  // An empty optional is needed because 0 is a real answer, the number of "No Tech". Callers must
  // therefore ask whether there is a value, not whether the number is zero.
  return std::nullopt;
}

}  // namespace vh
