/*
 * Turns script text into a RunScript and input events back into script text. Each line passes
 * through three stages: the comment is cut off, the stamp and its number are read, and
 * parseCommand fills in the rest from the same word stream. The finished command is then sorted by
 * kind into the script's settings, its trail, its sleeps or its list of commands. Parsing stops at
 * the first problem and hands back no partial script. The words written for an event must stay in
 * step with the verbs parsed here, since recordings are read back through them.
 */
#include "Run/RunScript.h"

#include <sstream>

#include "Platform/KeyCodes.h"

namespace {

using Kind = Platform::InjectedEvent::Kind;

// Leaves down untouched when the word is missing or is neither of the two.
bool parseUpDown(std::istringstream& words, bool& down) {
    std::string s;
    if (!(words >> s)) {
        return false;
    }
    if (s == "down" || s == "up") {
        down = s == "down";
        return true;
    }
    return false;
}

// Parses what follows the stamp. Returns an empty string on success, else the problem.
std::string parseCommand(std::istringstream& words, ScriptCommand& c) {
    // On a problem c may be half filled; parseRunScript then drops it along with the whole script.
    std::string verb;
    if (!(words >> verb)) {
        return "missing command";
    }
    if (verb == "pad") {
        // What a game controller holds: its keys and buttons stay apart from the keyboard's.
        // The next word is looked at first, so that no line can nest "pad" without end.
        const auto at = words.tellg();
        std::string next;
        if (!(words >> next) || (next != "key" && next != "button")) {
            return "expected: pad key|button ...";
        }
        // Steps back to just after "pad", so the nested call reads "key" or "button" as its own
        // verb. In "pad key down A" it sees "key down A".
        words.seekg(at);
        std::string problem = parseCommand(words, c);
        // Set after the nested call, which assigns a whole new event and would wipe a flag set
        // earlier. The nested call has also checked for leftover words.
        c.event.fromGamepad = true;
        return problem;
    }
    if (verb == "key") {
        bool down = false;
        std::string name;
        if (!parseUpDown(words, down) || !(words >> name)) {
            return "expected: key down|up NAME";
        }
        const auto code = Platform::keyCodeFromName(name);
        if (!code) {
            return "unknown key '" + name + "'";
        }
        c.event = {down ? Kind::KeyDown : Kind::KeyUp, *code, 0};
    } else if (verb == "mouse") {
        int dx = 0, dy = 0;
        if (!(words >> dx >> dy)) {
            return "expected: mouse DX DY";
        }
        c.event = {Kind::MouseMove, dx, dy};
    } else if (verb == "button") {
        bool down = false;
        int index = -1;
        // The range is tested only once the number has been read.
        if (!parseUpDown(words, down) || !(words >> index) || index < 0 || index > 3) {
            return "expected: button down|up 0-3";
        }
        c.event = {down ? Kind::ButtonDown : Kind::ButtonUp, index, 0};
    } else if (verb == "wheel") {
        int notches = 0;
        if (!(words >> notches)) {
            return "expected: wheel NOTCHES";
        }
        c.event = {Kind::Wheel, notches, 0};
    } else if (verb == "focus") {
        std::string s;
        // The read needs no test of its own: a missing word leaves s empty, which matches neither
        // choice.
        words >> s;
        if (s != "lost" && s != "gained") {
            return "expected: focus lost|gained";
        }
        c.event = {s == "lost" ? Kind::FocusLost : Kind::FocusGained, 0, 0};
    } else if (verb == "close") {
        c.event = {Kind::Close, 0, 0};
    } else if (verb == "display") {
        std::string s;
        if (!(words >> s) || s != "toggle") {
            return "expected: display toggle";
        }
        c.event = {Kind::DisplayToggle, 0, 0};
    } else if (verb == "clock") {
        c.kind = ScriptCommand::Kind::Clock;
        // Zero is a valid sleep; a negative one is refused, as the time of a run cannot go back.
        if (!(words >> c.ticks) || c.ticks < 0) {
            return "expected: clock NANOSECONDS (0 or more)";
        }
    } else if (verb == "calendar") {
        c.kind = ScriptCommand::Kind::Calendar;
        if (!(words >> c.ticks)) {
            return "expected: calendar SECONDS";
        }
    } else if (verb == "version" || verb == "pack") {
        c.kind = verb == "version" ? ScriptCommand::Kind::Version : ScriptCommand::Kind::Pack;
        if (!(words >> c.file)) {
            return "expected: " + verb + " WORD";
        }
    } else if (verb == "trail") {
        c.kind = ScriptCommand::Kind::Trail;
        TrailPoint& p = c.point;
        // Written as a negated >= so that a NaN is refused too, which a test for < 0.0 would let
        // through.
        if (!(words >> p.game >> p.level >> p.levelMs >> p.x >> p.y) || !(p.levelMs >= 0.0)) {
            return "expected: trail GAME LEVEL MS X Y";
        }
    } else if (verb == "screenshot") {
        c.kind = ScriptCommand::Kind::Screenshot;
        // One word only, so a name cannot hold a space: "screenshot my menu.png" takes "my" and
        // then fails below on "menu.png".
        if (!(words >> c.file)) {
            return "expected: screenshot FILE.png";
        }
    } else if (verb == "quit") {
        c.kind = ScriptCommand::Kind::Quit;
    } else {
        return "unknown command '" + verb + "'";
    }
    // Catches surplus words for every verb that gets this far, including those without arguments
    // such as "quit" and "close".
    std::string extra;
    if (words >> extra) {
        return "unexpected '" + extra + "'";
    }
    return {};
}

} // namespace

// A gamepad event is written as "pad " and the words of a copy with the flag cleared, so the
// recursion goes one level deep.
std::string scriptWords(const Platform::InjectedEvent& e) {
    if (e.fromGamepad) {
        Platform::InjectedEvent plain = e;
        plain.fromGamepad = false;
        return "pad " + scriptWords(plain);
    }
    // The meaning of e.a follows the kind: key code, button index, wheel notches or horizontal
    // motion; only the mouse motion uses e.b as well.
    switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        return std::string(e.kind == Kind::KeyDown ? "key down " : "key up ") +
               Platform::keyNameFromCode(static_cast<std::uint8_t>(e.a));
    case Kind::MouseMove:
        return "mouse " + std::to_string(e.a) + " " + std::to_string(e.b);
    case Kind::ButtonDown:
    case Kind::ButtonUp:
        return std::string(e.kind == Kind::ButtonDown ? "button down " : "button up ") +
               std::to_string(e.a);
    case Kind::Wheel:
        return "wheel " + std::to_string(e.a);
    case Kind::Close:
        return "close";
    case Kind::FocusLost:
        return "focus lost";
    case Kind::FocusGained:
        return "focus gained";
    case Kind::DisplayToggle:
        return "display toggle";
    }
    // Reached only by a value outside the cases above. With no default case, a compiler that
    // checks enum switches can point out a kind that has no words yet.
    return "";
}

std::optional<RunScript> parseRunScript(std::istream& in, ScriptError& error) {
    RunScript script;
    std::string line;
    // The count goes up for blank and comment lines too, so an error's number matches the line in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        // Cuts at the first '#' anywhere in the line, so no word of a script can contain one.
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string stamp;
        if (!(words >> stamp)) {
            continue;
        }
        ScriptCommand c;
        if (stamp != "pass" && stamp != "step" && stamp != "wait") {
            error = {number, "a line starts with 'pass N', 'step N' or 'wait N'"};
            return std::nullopt;
        }
        c.stamp = stamp == "pass"   ? ScriptCommand::Stamp::Pass
                  : stamp == "step" ? ScriptCommand::Stamp::Step
                                    : ScriptCommand::Stamp::Wait;
        if (!(words >> c.at) || c.at < 0) {
            error = {number, "expected a pass or step number of 0 or more"};
            return std::nullopt;
        }
        if (std::string problem = parseCommand(words, c); !problem.empty()) {
            error = {number, problem};
            return std::nullopt;
        }
        // Settings leave the loop early and never reach lastPass; if one is given twice, the later
        // line stands.
        if (c.kind == ScriptCommand::Kind::Calendar) {
            if (c.stamp != ScriptCommand::Stamp::Pass || c.at != 0) {
                error = {number, "the calendar is set at pass 0"};
                return std::nullopt;
            }
            script.calendar = c.ticks;
            continue;
        }
        if (c.kind == ScriptCommand::Kind::Version || c.kind == ScriptCommand::Kind::Pack) {
            if (c.stamp != ScriptCommand::Stamp::Pass || c.at != 0) {
                error = {number, "the version and the pack are named at pass 0"};
                return std::nullopt;
            }
            (c.kind == ScriptCommand::Kind::Version ? script.version : script.pack) = c.file;
            continue;
        }
        // The stamp must be well formed but is not kept: a point carries its own game, level and
        // time.
        if (c.kind == ScriptCommand::Kind::Trail) {
            script.trail.push_back(c.point);
            continue;
        }
        // Sleeps keep the order of the file and do not move lastPass, so they alone do not
        // lengthen a run.
        if (c.kind == ScriptCommand::Kind::Clock) {
            if (c.stamp == ScriptCommand::Stamp::Step) {
                error = {number, "a sleep is made in a pass or a wait slice, not a step"};
                return std::nullopt;
            }
            script.sleeps.push_back(c);
            continue;
        }
        // Keeps the highest number, not the latest: "pass 30" followed by "pass 10" leaves
        // lastPass at 30. Wait slices count towards neither end, so a script made only of them
        // leaves both at -1.
        if (c.stamp != ScriptCommand::Stamp::Wait) {
            int& last = c.stamp == ScriptCommand::Stamp::Pass ? script.lastPass : script.lastStep;
            if (c.at > last) {
                last = c.at;
            }
        }
        script.commands.push_back(c);
    }
    return script;
}
