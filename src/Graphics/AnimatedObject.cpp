/*
 * Plays frame animations, using a tick-timer handle to measure how long the current frame has been
 * up. On each call advance compares that time with the frame's delay, restarts the handle and
 * moves on through setFrame, which runs the callback. Indices are stored unchecked; the lookups
 * check them and fall back to a null animation or the blank image.
 */
#include "Graphics/AnimatedObject.h"

#include <utility>

#include "Game/Game.h"
#include "Time/TickTimer.h"

namespace _GRAPHICS {

namespace {

TickTimer* chooseTimer(TickTimer* timer) {
    if (timer != nullptr) {
        return timer;
    }
    return gGame != nullptr ? gGame->mTickTimer : nullptr;
}

const Image kBlankImage;

} // namespace

// Members are initialised in declaration order, tickTimer before timer, so the handle comes from
// the timer already chosen.
AnimatedObject::AnimatedObject(const Animations& animations, TickTimer* timer)
    : tickTimer(chooseTimer(timer)),
      timer(tickTimer != nullptr ? tickTimer->newHandle() : TickTimer::NO_HANDLE),
      animations(animations) {}

AnimatedObject::~AnimatedObject() {
    if (tickTimer != nullptr) {
        tickTimer->releaseHandle(timer);
    }
}

const Vector3* AnimatedObject::getPivot() const {
    return &currentImage().center;
}

const AnimatedObject::Animation* AnimatedObject::currentAnimation() const {
    if (animation < 0 || static_cast<std::size_t>(animation) >= animations.size()) {
        return nullptr;
    }
    return &animations[static_cast<std::size_t>(animation)];
}

double AnimatedObject::elapsedOnFrame() const {
    return tickTimer != nullptr ? tickTimer->elapsed(static_cast<unsigned>(timer)) : 0.0;
}

void AnimatedObject::restartTimer() {
    if (tickTimer != nullptr) {
        tickTimer->restart(static_cast<unsigned>(timer));
    }
}

// Restarting makes the handle read 0 until the timer's next update, so one call steps at most
// one frame and time beyond the delay is dropped.
bool AnimatedObject::advance() {
    const Animation* current = currentAnimation();
    if (current == nullptr || current->empty() || frame < 0 ||
        static_cast<std::size_t>(frame) >= current->size()) {
        return finished;
    }
    const double e = elapsedOnFrame();
    // The delay must be exceeded, not just reached: with a delay of 100, an elapsed time of 100
    // keeps the frame.
    if (!(static_cast<double>((*current)[static_cast<std::size_t>(frame)].delay) < e)) {
        return finished;
    }
    restartTimer();
    const int next = (frame + 1) % static_cast<int>(current->size());
    // With a single frame, next is (0 + 1) % 1 = 0: no callback runs, but the animation still
    // counts as finished.
    if (next != frame) {
        setFrame(next);
    }
    if (next == 0) {
        finished = true;
    }
    return finished;
}

void AnimatedObject::setCallback(FrameCallback callback) {
    frameCallback = std::move(callback);
}

// Asking for the current animation again changes nothing, so repeated calls do not hold it on its
// first frame.
void AnimatedObject::setAnimation(int index) {
    if (index == animation) {
        return;
    }
    restartTimer();
    animation = index;
    finished = false;
    setFrame(0);
}

void AnimatedObject::setFrame(int index) {
    frame = index;
    if (frameCallback) {
        frameCallback();
    }
}

// Unlike setAnimation(0), this rewinds even when animation 0 is already current.
void AnimatedObject::resetAnimation() {
    animation = 0;
    frame = 0;
    finished = false;
    restartTimer();
}

const Image& AnimatedObject::currentImage() const {
    const Animation* current = currentAnimation();
    if (current == nullptr || frame < 0 || static_cast<std::size_t>(frame) >= current->size()) {
        return kBlankImage;
    }
    return (*current)[static_cast<std::size_t>(frame)].image;
}

} // namespace _GRAPHICS
