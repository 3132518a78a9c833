#include "Sound/SoundCatalogue.h"

namespace _SOUND {

// Ids 19 and 32 load the files of 14 and 15 once more, into buffers of their own. "small
// explosion" has no extension: that is the file's name.
const CatalogueEntry CATALOGUE[SOUND_COUNT] = {
    {"Sound FX/Level/Ambience/Forest/ambience.wav", 0},
    {"Sound FX/Level/Music/level 1.wav", 0},
    {"Sound FX/Level/Music/level 1 boss.wav", 0},
    {"Sound FX/Level/Music/level 2.wav", 0},
    {"Sound FX/Level/Music/level 2 boss.wav", 0},
    {"Sound FX/Level/Music/level 3.wav", 0},
    {"Sound FX/Level/Music/level 3 boss.wav", 0},
    {"Sound FX/Movement/Mech/mech start.wav", 0},
    {"Sound FX/Movement/Mech/mech move 1.wav", 0},
    {"Sound FX/Movement/Mech/mech move 2.wav", 0},
    {"Sound FX/Melee Attacks/Cyborg/chainsaw idle.wav", 0},
    {"Sound FX/Melee Attacks/Cyborg/chainsaw buzz intro.wav", 0},
    {"Sound FX/Melee Attacks/Cyborg/chainsaw buzz loop.wav", 0},
    {"Sound FX/Melee Attacks/Varnak/swoosh.wav", 0},
    {"Sound FX/Melee Impacts/Varnak/varnak grunt 1.wav", 0},
    {"Sound FX/Melee Impacts/Varnak/varnak grunt 2.wav", 0},
    {"Sound FX/Melee Impacts/Varnak/varnak grunt 3.wav", 0},
    {"Sound FX/Melee Impacts/Varnak/punch impact.wav", 0},
    {"Sound FX/Melee Impacts/Varnak/sword impact.wav", 0},
    {"Sound FX/Melee Impacts/Varnak/varnak grunt 1.wav", 0},
    {"Sound FX/Gun Fire/Dreadnaught/gatling gun.wav", 0},
    {"Sound FX/Gun Fire/Varnak/emp.wav", 0},
    {"Sound FX/Gun Fire/Varnak/pistol.wav", 0},
    {"Sound FX/Gun Fire/Varnak/assault rifle fire.wav", 0},
    {"Sound FX/Gun Fire/Varnak/assault rifle fade.wav", 0},
    {"Sound FX/Gun Fire/Security Guard/pistol.wav", 0},
    {"Sound FX/Gun Fire/Wall Turret/fire 2 shots.wav", 0},
    {"Sound FX/Gun Fire/Mech/spread shot.wav", 0},
    {"Sound FX/Bullet Impacts/bullet impact 1.wav", -5000},
    {"Sound FX/Bullet Impacts/bullet impact 2.wav", -5000},
    {"Sound FX/Bullet Impacts/bullet impact 3.wav", -5000},
    {"Sound FX/Bullet Impacts/bullet impact 4.wav", -5000},
    {"Sound FX/Melee Impacts/Varnak/varnak grunt 2.wav", 0},
    {"Sound FX/Explosions/big explosion 1.wav", 0},
    {"Sound FX/Explosions/big explosion 2.wav", 0},
    {"Sound FX/Explosions/small explosion", 0},
    {"Sound FX/Miscellaneous/doctor laugh.wav", 0},
};

} // namespace _SOUND
