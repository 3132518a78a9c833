#include "Game/GameMain.h"
#include "Platform/Clock.h"

int main() {
    Platform::SystemClock clock;
    LaunchConfig config{clock, Platform::WindowConfig{}, nullptr};
    return runGame(config);
}
