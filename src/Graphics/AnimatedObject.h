#pragma once

#include <functional>
#include <vector>

#include "Graphics/AnimationFrame.h"
#include "Graphics/Transformable.h"

class TickTimer;

namespace _GRAPHICS {

// Frame animation on a tick-timer handle. The animation lists are not owned: they belong to the
// sprite definition and are shared by every object made from it.
class AnimatedObject : public Transformable {
public:
    using Animation = std::vector<AnimationFrame>;
    using Animations = std::vector<Animation>;
    using FrameCallback = std::function<void()>;

    // Takes a handle from `timer`, or from the game's tick timer when null.
    explicit AnimatedObject(const Animations& animations, TickTimer* timer = nullptr);
    AnimatedObject(const AnimatedObject&) = delete;
    AnimatedObject& operator=(const AnimatedObject&) = delete;

    // The centre of the current frame's image.
    const Vector3* getPivot() const override;
    // Steps at most one frame once the current frame's delay has passed; returns isFinished.
    virtual bool advance();
    ~AnimatedObject() override;

    // Called after every change of the displayed frame; an empty function removes it.
    void setCallback(FrameCallback callback);
    template <class Target> void setCallback(Target* target, void (Target::*operation)()) {
        setCallback([target, operation] { (target->*operation)(); });
    }

    void setAnimation(int index);
    void setFrame(int index);
    void resetAnimation();
    bool isFinished() const { return finished; }
    // The current frame's image; the blank image if the indices point outside the lists.
    const Image& currentImage() const;

    const int& getAnimation() const { return animation; }
    const int& getFrame() const { return frame; }
    const Animations& getAnimations() const { return animations; }
    int getTimerHandle() const { return timer; }
    TickTimer* getTickTimer() const { return tickTimer; }

private:
    const Animation* currentAnimation() const;
    double elapsedOnFrame() const;
    void restartTimer();

    FrameCallback frameCallback;
    TickTimer* tickTimer;
    int timer;
    const Animations& animations;
    int animation = 0;
    int frame = 0;
    bool finished = false;
};

} // namespace _GRAPHICS
