/*
 * Passes each loop callback on to several observers in the order they were added, so one that
 * relies on another's work must be added after it.
 */
#pragma once

#include <vector>

#include "Game/GameMain.h"

// Several watchers of one run, told in order; the first decides what is drawn.
class ObserverChain : public LoopObserver {
public:
    void add(LoopObserver* observer) {
        // Null is skipped here, so the loops below can call through every pointer unchecked.
        if (observer != nullptr) {
            observers_.push_back(observer);
        }
    }
    bool empty() const { return observers_.empty(); }

    void beforePass(int pass, Platform::Window& window) override {
        for (LoopObserver* o : observers_) {
            o->beforePass(pass, window);
        }
    }
    void afterPass(int pass, bool stepped, Game& game) override {
        for (LoopObserver* o : observers_) {
            o->afterPass(pass, stepped, game);
        }
    }
    void duringWait(Platform::Window& window, Game& game) override {
        for (LoopObserver* o : observers_) {
            o->duringWait(window, game);
        }
    }
    bool drawFrame(int pass, bool stepped, bool gameWants) override {
        // With no observers, the game's own wish stands.
        return observers_.empty() ? gameWants : observers_.front()->drawFrame(pass, stepped, gameWants);
    }

private:
    // Not owned: the observers must outlive the chain's use.
    std::vector<LoopObserver*> observers_;
};
