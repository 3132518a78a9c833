#include <gtest/gtest.h>

#include <optional>

#include "Graphics/GraphicsFixture.h"
#include "Player/Player.h"

namespace drawingtest {
namespace {

using _GRAPHICS::Image;

// The player's picture is green and 32 x 48; every weapon's is red and 24 x 8, so each pixel
// of a drawn game frame says which of the two shows there.
class WeaponDrawnTest : public GraphicsFixture {
protected:
    static constexpr std::uint32_t kBody = 0xFF00FF00, kGun = 0xFFFF0000;

    WeaponDrawnTest() {
        std::vector<std::uint32_t> sheet(64 * 48, kBody);
        for (int y = 0; y < 8; ++y) {
            for (int x = 32; x < 56; ++x) {
                sheet[static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)] = kGun;
            }
        }
        graphics.spritesTexture = device().createTexture(64, 48, sheet.data());
        auto define = [&](SpriteDefinition& d, const Image& image) {
            d.animations.assign(4, {{100.0f, image}});
            d.boxes.assign(4, {{}});
        };
        define(game.getSpriteDefinition(0), Image(0, 0, 32, 48, &graphics.spritesTexture));
        for (int slot = 1; slot < SpriteDefinition::SLOT_COUNT; ++slot) {
            define(game.getSpriteDefinition(slot), Image(32, 0, 56, 8, &graphics.spritesTexture));
        }
        player.emplace(Vector3(300, 250, 0), game.getSpriteDefinition(0));
        game.mPlayer = &*player;
    }
    ~WeaponDrawnTest() override { game.mPlayer = nullptr; }

    int count(std::uint32_t colour) const {
        int n = 0;
        for (std::uint32_t p : frame) {
            n += p == colour ? 1 : 0;
        }
        return n;
    }

    std::optional<_PLAYER::Player> player;
};

// The weapon in hand is drawn, after the player and over it, wherever it is held; the fists
// as well as a gun.
TEST_F(WeaponDrawnTest, TheWeaponInHandIsDrawnOverThePlayer) {
    for (int slot : {_PLAYER::Player::PUNCH, _PLAYER::Player::PISTOL}) {
        player->currentWeapon = slot;
        _PLAYER::Weapon& weapon = *player->getCurrentWeapon();
        // Held over the body, so that the order of the two shows.
        weapon.position = player->position + Vector3(4, 20, 0);
        graphics.drawGame();
        frame = device().readFrame();
        ASSERT_EQ(frame.size(), static_cast<std::size_t>(640 * 480));
        EXPECT_EQ(count(kGun), 24 * 8) << "the whole weapon, slot " << slot;
        EXPECT_EQ(at(300 + 4 + 12, 250 + 20 + 4), kGun) << "over the body, slot " << slot;
        EXPECT_EQ(count(kBody), 32 * 48 - 24 * 8) << "the body around it, slot " << slot;
        // Elsewhere, away from the body: drawn there as well.
        weapon.position = Vector3(100, 100, 0);
        graphics.drawGame();
        frame = device().readFrame();
        EXPECT_EQ(at(100 + 12, 100 + 4), kGun) << "slot " << slot;
        EXPECT_EQ(count(kBody), 32 * 48);
    }
}

} // namespace
} // namespace drawingtest
