#pragma once

// The text scores of the music loops (see Score.h for the notation).

namespace content::sound::scores {

extern const char* const kLevel1;
extern const char* const kLevel1Boss;
extern const char* const kLevel2;
extern const char* const kLevel2Boss;
extern const char* const kLevel3;
extern const char* const kLevel3Boss;

} // namespace content::sound::scores
