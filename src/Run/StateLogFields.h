#pragma once

#include <string>

class Game;

// The state log is a contract read by tests and tools: fields are only ever appended at the end
// of a line, never renamed or removed. Each subsystem writes its own fields in its own file.

// Appends " key=value" with printf-style formatting of the value.
void appendLogField(std::string& line, const char* key, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The player's fields: px py vx vy health score jumps weapon ammo god items.
void appendPlayerFields(std::string& line, const Game& game);

// camX camY locked (StateLogGraphics.cpp).
void appendGraphicsLogFields(std::string& line, const Game& game);
// sounds=: the ids of the sounds playing, comma-separated, or "-" when none.
void appendSoundFields(std::string& line, const Game& game);

// enemies=COUNT and one e=KIND,STATE,HEALTH,X,Y field per live enemy (Run/StateLogEnemies.cpp).
void appendEnemyFields(std::string& line, const Game& game);

// boss=KIND,STATE,STEP,HEALTH or boss=- (Run/StateLogBoss.cpp).
void appendBossFields(std::string& line, const Game& game);
// paused: the game's clock is stopped by a pause (StateLogPause.cpp).
void appendPauseLogFields(std::string& line, const Game& game);
// sprites, tasks, handles, rssKb: what long runs must keep bounded.
void appendReliabilityLogFields(std::string& line, int pass, const Game& game);
// cx cy: the crosshair's centre on the picture (Run/StateLogCursor.cpp).
void appendCursorLogFields(std::string& line, const Game& game);
