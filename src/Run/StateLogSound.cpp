/*
 * Collects the ids of the sounds now playing, in rising order, into one log field.
 */
#include "Game/Game.h"
#include "Run/StateLogFields.h"
#include "Sound/SoundManager.h"

void appendSoundFields(std::string& line, const Game& game) {
    std::string ids;
    if (game.mSoundManager != nullptr) {
        for (int id = 0; id < SoundManager::kSoundCount; ++id) {
            // Entries without buffer report playing; only real sounds are listed.
            if (game.mSoundManager->hasBuffer(id) && game.mSoundManager->isPlaying(id)) {
                // The comma goes before an id unless it is the first: sounds 1 and 22 give "1,22".
                ids += ids.empty() ? "" : ",";
                ids += std::to_string(id);
            }
        }
    }
    appendLogField(line, "sounds", "%s", ids.empty() ? "-" : ids.c_str());
}
