/*
 * Loads a level by passing a single stream of its file through one reader after another, then
 * resets the player and starts the level timer. The stream holds its sections in a fixed order:
 * graphics, boxes, item placements, spawn points. Each reader starts where the previous one
 * stopped, so these calls cannot be reordered. Sprite definitions and item types come from files
 * of their own.
 */
#include <sstream>

#include "Content/ContentReport.h"

#include "AI/AI.h"
#include "Game/Game.h"
#include "Game/ItemManager.h"
#include "Game/LevelTimer.h"
#include "Content/SpriteFileReader.h"
#include "Graphics/Graphics.h"
#include "Physics/Physics.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace {

struct LevelFiles {
    const char* level;
    const char* items;
    int music; // sound id of the level's music
};

// Indexed by level - 1, so level 3 uses the entry at index 2; kLevelCount follows the number of
// rows.
constexpr LevelFiles kLevels[] = {
    {"./Graphics/level1.level", "./Graphics/level1.items", 1},
    {"./Graphics/level2.level", "./Graphics/level2.items", 3},
    {"./Graphics/level3.level", "./Graphics/level3.items", 5},
};
constexpr int kLevelCount = sizeof kLevels / sizeof kLevels[0];
constexpr const char* kSpriteFile = "./Graphics/level1.sprites";
constexpr int kBoxWindowMargin = 640;

} // namespace

void Game::loadLevel(int level) {
    if (level < 1 || level > kLevelCount) {
        return; // no caller asks for another level
    }
    // mLevel still names the level being left here, so its music has to be stopped before the
    // assignment below.
    if (mLevel >= 1 && mLevel <= kLevelCount && mSoundManager != nullptr) {
        mSoundManager->stop(kLevels[mLevel - 1].music);
    }
    mLevel = level;
    mTickTimer->removeAllTasks();
    const LevelFiles& files = kLevels[level - 1];
    // Level 1's music is started by the menu's Start button instead.
    if (level != 1 && mSoundManager != nullptr) {
        mSoundManager->play(files.music, true, false);
    }

    // A missing level file reads as an empty stream: every section ends at once.
    std::istringstream in = readContentFile(files.level);
    // Sampled before any section is read, because reading up to the end of the data can set the
    // fail bit too.
    const bool opened = !in.fail();
    if (mGraphics != nullptr) {
        mGraphics->readLevelSection(in, level);
    }
    loadSpriteDefinitions(kSpriteFile);
    if (mPhysics != nullptr) {
        mPhysics->clearBoxes();
        for (const ShapeRecord& box : readShapeRecords(in)) {
            mPhysics->addBox(_PHYSICS::BoundingBox(box.id, box.x, box.y, box.width, box.height));
        }
        mPhysics->resetWindow(kBoxWindowMargin);
    }
    if (mItemManager != nullptr) {
        mItemManager->loadItemTypes(files.items);
        mItemManager->placeItems(in);
    }
    if (mAI != nullptr) {
        mAI->removeLevelActors();
        mAI->loadSpawnPoints(acceptedSpawnRecords(readSpawnRecords(in), files.level));
    }
    if (opened) {
        reportContentLeftover(in, files.level, 0, nullptr);
    }

    if (mPlayer != nullptr) {
        mPlayer->resetPosition();
        mPlayer->restoreHealth();
    }
    mPendingLevel = 0;
    mRestartFrame = true;
    if (mLevelTimer != nullptr) {
        mLevelTimer->startLevel(level);
    }
}

void Game::loadSpriteDefinitions(const std::string& fileName) {
    const _GRAPHICS::TextureVariable* sheet =
        mGraphics != nullptr ? &mGraphics->spritesTexture : nullptr;
    const SpriteSlotRecords slots = readSpriteFile(fileName);
    for (std::size_t s = 0; s < mSpriteDefinitions.size(); ++s) {
        SpriteDefinition& definition = mSpriteDefinitions[s];
        definition.boxes.clear();
        definition.animations.clear();
        for (const SpriteAnimationRecord& animation : slots[s]) {
            auto& frames = definition.animations.emplace_back();
            // Both lists grow in step, so an animation and its boxes share one index.
            auto& frameBoxes = definition.boxes.emplace_back();
            for (const SpriteFrameRecord& f : animation) {
                // Records hold a size but the image takes corners: x 32 with w 16 gives a right
                // edge of 48.
                frames.push_back(
                    {f.delay, _GRAPHICS::Image(f.x, f.y, f.x + f.w, f.y + f.h, sheet)});
                // Added even for a frame without boxes, so that the box lists stay aligned with
                // the frames.
                auto& boxes = frameBoxes.emplace_back();
                for (const SpriteBoxRecord& b : f.boxes) {
                    boxes.emplace_back(b.id, b.x, b.y, b.width, b.height);
                }
            }
        }
    }
}
