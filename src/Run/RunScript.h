#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Window.h"

// A script for a headless run: input events and screenshots stamped with a pass or a step.
//
//   # comment                      blank lines and comments are ignored
//   pass 10 key down A             key down/up by name (A-Z, Space, Escape, Left, ...)
//   step 3 key up A                "step N": once N simulation steps have run
//   pass 20 mouse 5 -3             relative mouse motion (dx, dy)
//   pass 20 button down 0          mouse button 0-3 down/up (0 is the left button)
//   pass 20 pad key down A         a key or button held by a game controller
//   pass 21 wheel -2               wheel notches
//   pass 30 screenshot menu.png    a PNG of the frame drawn by that pass (or step)
//   pass 40 focus lost             focus lost/gained
//   pass 50 close                  close the window
//   pass 600 quit                  end the run (also the end of the script)
//   wait 2 screenshot splash.png   "wait N": the Nth 50 ms slice of the splash and credits
//                                  waits, counted from 0 over the whole run
//   pass 60 display toggle         Alt+Enter: full screen <-> window
//   pass 61 clock 4102938          a recording's sleeps, in order: the sleep made in pass 61
//                                  (or wait slice) lasted that many nanoseconds
//   pass 0 calendar 1766073600     the calendar second when the run starts (pass 0 only)
//   pass 0 version 0.1.0           the game's version that recorded the run (pass 0 only)
//   pass 0 pack 9f2c...            the digest of the content pack it was played on (pass 0 only)
//   pass 120 trail 1 2 2000.5 310 254  where the player stood: the game (1 for the first of
//                                  the run), level, the level's game time (ms) and position;
//                                  read by the ghost, ignored by a replay
// A recording's player path, one point every few steps of play.
struct TrailPoint {
    int game = 0;
    int level = 0;
    double levelMs = 0.0;
    float x = 0.0f;
    float y = 0.0f;
};

struct ScriptCommand {
    enum class Stamp { Pass, Step, Wait };
    enum class Kind { Input, Screenshot, Quit, Clock, Calendar, Version, Pack, Trail };

    Stamp stamp = Stamp::Pass;
    int at = 0;
    Kind kind = Kind::Input;
    Platform::InjectedEvent event{Platform::InjectedEvent::Kind::KeyDown};
    std::string file; // Screenshot: the file; Version, Pack: the word
    TrailPoint point;
    std::int64_t ticks = 0; // Clock: the sleep's length in nanoseconds; Calendar: seconds
};

struct RunScript {
    std::vector<ScriptCommand> commands;
    // The last pass or step the script names: after it the run ends by itself.
    int lastPass = -1;
    int lastStep = -1;
    // A recording's sleeps, in the order they were made; not part of commands.
    std::vector<ScriptCommand> sleeps;
    // The calendar second at the start of the run, when the script names it.
    std::optional<std::int64_t> calendar;
    // What a recording says it was made with, when it says so.
    std::optional<std::string> version;
    std::optional<std::string> pack;
    std::vector<TrailPoint> trail;
};

struct ScriptError {
    int line;
    std::string message;
};

// Parses a whole script; the first bad line is an error, never a silently skipped command.
std::optional<RunScript> parseRunScript(std::istream& in, ScriptError& error);

// The script words of an input event ("key down A", "mouse 3 -1", "display toggle", ...), which
// parseRunScript reads back as the same event.
std::string scriptWords(const Platform::InjectedEvent& event);
