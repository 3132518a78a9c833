#pragma once

// The sound effects, each synthesised at the given sample rate. They start at once (no silence,
// attack within 5 ms) and are normalised to their place in the mix by the catalogue.

#include "sound/Synth.h"

namespace content::sound::fx {

// Guns. `variant` picks between related voicings.
Sound playerPistol(int rate);
Sound guardPistol(int rate);
Sound rifleShot(int rate);
Sound rifleFade(int rate);
Sound spreadShot(int rate);
Sound turretTwoShots(int rate);
Sound gatling(int rate);
Sound emp(int rate);

// Melee.
Sound swoosh(int rate);
Sound punchImpact(int rate);
Sound swordImpact(int rate);
Sound grunt(int rate, int variant);        // 0..2
Sound bulletImpact(int rate, int variant); // 0..3

// Machines.
Sound mechStart(int rate);
Sound mechStep(int rate, int variant); // 0..1
Sound chainsawIdle(int rate);          // a seamless loop
Sound chainsawBuzzIntro(int rate);
Sound chainsawBuzzLoop(int rate); // a seamless loop

// Explosions and voices.
Sound bigExplosion(int rate, int variant); // 0..1, stereo
Sound smallExplosion(int rate);
Sound doctorLaugh(int rate);

// The forest bed: wind and distant birds, a seamless stereo loop.
Sound forestAmbience(int rate, double seconds);

} // namespace content::sound::fx
