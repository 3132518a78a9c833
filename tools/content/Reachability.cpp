/*
 * Proves or disproves routes through a level by simulating the player's body step by step against
 * the level's boxes. Landings and wall contacts become graph nodes, and Dijkstra's algorithm looks
 * for the shortest way to the goal. World advances one body by one step, and Search plays lists of
 * timed key patterns from a node when that node is settled, turning the outcomes into edges.
 * checkRoutes loads the level files into a RouteMap, then checkRouteMap runs several searches with
 * different restrictions in parallel and words the results as problems and figures. World and
 * Search keep references to the map, which must outlive them unchanged, and each search owns its
 * World because that holds reusable buffers.
 */
#include "Reachability.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <atomic>
#include <thread>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <unordered_map>

#include "Content/ItemTypesFileReader.h"
#include "Content/LevelFileReader.h"
#include "Content/TilesFileReader.h"
#include "LevelSource.h"
#include "Physics/BoundingBox.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// The player's movement, as the engine has it (sprite and player code): speeds in pixels per
// millisecond, y downwards.
constexpr float ACCEL_X = 0.15f;      // a held run key, every step
constexpr float MAX_SPEED_X = 0.37f;  // the clamp of every horizontal acceleration
// At 20 ms this is about 23.3 pixels a step, or 4.7 a sub-step, less than the 8-pixel height of
// the feet box.
constexpr float MAX_SPEED_Y = 1.1666666f;
// Being negative, it is added by snap instead of taken away. This keeps a speed on the 1/30 grid
// where it is: 4/30 becomes 4.1 thirtieths and floors back to 4, so a flying player does not slow
// down without a key.
constexpr float AIR_DRAG = -0.0033333334f;
constexpr float MIN_SPEED_X = 0.006666666828095913f;
constexpr float FLOOR_FRICTION = 0.1f;
constexpr float LANDING_SPEED = 0.05f;
constexpr float JUMP_SPEED = -0.88f;
constexpr float WALL_JUMP_SPEED = -0.72f;
constexpr float WALL_JUMP_PUSH = 0.5f;
// The player's boxes, from the top-left of its 48 x 60 frame (the same when mirrored).
constexpr int BODY_X = 12, BODY_Y = 6, BODY_W = 24, BODY_H = 46;
constexpr int FEET_X = 12, FEET_Y = 52, FEET_W = 16, FEET_H = 8;
// The feet box ends at 60, so a standing player's feet hover one pixel above the floor.
constexpr int STAND_Y = 61; // a standing player's y is the floor's top minus this
constexpr int CELL_PX = 32;
// Counted in 20 ms steps, so a move is cut off after two seconds; play rescales it for other step
// lengths.
constexpr int MAX_STEPS = 100;
constexpr int WALL_BAND = 6; // wall places closer than this in height are one node

// Takes `a` off the speed and rounds towards zero to a multiple of 1/30. With friction 0.1, a
// speed of 0.37 becomes 8.1 thirtieths and then 8/30. A speed that is tiny, or smaller than `a`,
// becomes 0 so that friction cannot turn the player round.
float snap(float vx, float a) {
    const float speed = std::fabs(vx);
    if (speed < MIN_SPEED_X || speed - a < 0.0f) {
        return 0.0f;
    }
    if (vx > 0.0f) {
        return std::floor((vx - a) * 30.0f) / 30.0f;
    }
    return std::ceil((vx + a) * 30.0f) / 30.0f;
}

// The game's box overlap test (open edges), without building its box objects.
bool overlaps(const RouteBox& r, float x, float y, float w, float h) {
    return static_cast<float>(r.x + r.w) > x && x + w > static_cast<float>(r.x) &&
           static_cast<float>(r.y + r.h) > y && y + h > static_cast<float>(r.y);
}

// Rounds down for negative numbers too, with b positive: -1 / 32 gives -1 and -33 / 32 gives -2.
// Plain division would put -1 in cell 0 together with 1.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The level boxes by 32-pixel cell, for finding the few a body can touch.
class BoxIndex {
public:
    // Keeps a reference to the vector, and the cells hold indices into it, so the boxes must not
    // be changed or freed while the index is in use.
    explicit BoxIndex(const std::vector<RouteBox>& boxes) : boxes_(boxes) {
        if (boxes.empty()) {
            return;
        }
        int left = std::numeric_limits<int>::max(), top = left;
        int right = std::numeric_limits<int>::min(), bottom = right;
        // The list's final box never collides in the game: leave it out.
        const std::size_t used = boxes.size() - 1;
        for (std::size_t i = 0; i < used; ++i) {
            left = std::min(left, boxes[i].x);
            top = std::min(top, boxes[i].y);
            right = std::max(right, boxes[i].x + boxes[i].w);
            bottom = std::max(bottom, boxes[i].y + boxes[i].h);
        }
        // With nothing but the left-out final box the grid stays empty, and inside() is then false
        // everywhere.
        if (used == 0) {
            return;
        }
        // The margin is two columns on both sides, two rows below and 40 rows (1280 pixels) above,
        // because a body beyond the grid counts as lost and jumps may rise well over the highest
        // box.
        col0_ = floorDiv(left, CELL_PX) - 2;
        row0_ = floorDiv(top, CELL_PX) - 40;
        cols_ = floorDiv(right, CELL_PX) - col0_ + 3;
        rows_ = floorDiv(bottom, CELL_PX) - row0_ + 3;
        cells_.resize(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_));
        for (std::size_t i = 0; i < used; ++i) {
            const RouteBox& b = boxes[i];
            // A box is also listed in cells it merely touches: y = 64 with h = 32 covers rows 1 to
            // 3, not just row 2.
            for (int r = floorDiv(b.y - 1, CELL_PX); r <= floorDiv(b.y + b.h, CELL_PX); ++r) {
                for (int c = floorDiv(b.x - 1, CELL_PX); c <= floorDiv(b.x + b.w, CELL_PX); ++c) {
                    if (auto* list = at(c, r)) {
                        list->push_back(static_cast<int>(i));
                    }
                }
            }
        }
    }
    int col0() const { return col0_; }
    int row0() const { return row0_; }
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // Tests a single point; World passes the top-left corner of the player's frame.
    bool inside(float x, float y) const {
        const int c = floorDiv(static_cast<int>(std::floor(x)), CELL_PX);
        const int r = floorDiv(static_cast<int>(std::floor(y)), CELL_PX);
        return c >= col0_ && r >= row0_ && c < col0_ + cols_ && r < row0_ + rows_;
    }
    // The boxes near a rectangle, in the level file's order (the order the game tests them in).
    void near(float l, float t, float r, float b, std::vector<int>& out) const {
        out.clear();
        const int c0 = floorDiv(static_cast<int>(std::floor(l)), CELL_PX);
        const int c1 = floorDiv(static_cast<int>(std::floor(r)), CELL_PX);
        const int r0 = floorDiv(static_cast<int>(std::floor(t)), CELL_PX);
        const int r1 = floorDiv(static_cast<int>(std::floor(b)), CELL_PX);
        for (int row = r0; row <= r1; ++row) {
            for (int c = c0; c <= c1; ++c) {
                if (const auto* list = atConst(c, row)) {
                    out.insert(out.end(), list->begin(), list->end());
                }
            }
        }
        // A box that spans several cells was collected once for each of them. Sorting the indices
        // restores the file's order and puts the copies side by side for unique to drop.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    const RouteBox& box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
    // Whether any box lies near a rectangle (a quick test before the exact one).
    bool any(float l, float t, float r, float b) const {
        const int c0 = floorDiv(static_cast<int>(std::floor(l)), CELL_PX);
        const int c1 = floorDiv(static_cast<int>(std::floor(r)), CELL_PX);
        const int r0 = floorDiv(static_cast<int>(std::floor(t)), CELL_PX);
        const int r1 = floorDiv(static_cast<int>(std::floor(b)), CELL_PX);
        for (int row = r0; row <= r1; ++row) {
            for (int c = c0; c <= c1; ++c) {
                const auto* list = atConst(c, row);
                // Cells outside the grid come back as null and count as empty.
                if (list != nullptr && !list->empty()) {
                    return true;
                }
            }
        }
        return false;
    }
    // A flat index of a cell of the grid, or -1 outside it.
    int cellIndex(int c, int r) const {
        if (c < col0_ || r < row0_ || c >= col0_ + cols_ || r >= row0_ + rows_) {
            return -1;
        }
        return (r - row0_) * cols_ + (c - col0_);
    }
    int cellCount() const { return cols_ * rows_; }

private:
    std::vector<int>* at(int c, int r) {
        if (c < col0_ || r < row0_ || c >= col0_ + cols_ || r >= row0_ + rows_) {
            return nullptr;
        }
        return &cells_[static_cast<std::size_t>(r - row0_) * static_cast<std::size_t>(cols_) +
                       static_cast<std::size_t>(c - col0_)];
    }
    const std::vector<int>* atConst(int c, int r) const {
        // The cast is there to share the bounds check; at() changes nothing, and the pointer is
        // handed on as const.
        return const_cast<BoxIndex*>(this)->at(c, r);
    }
    const std::vector<RouteBox>& boxes_;
    int col0_ = 0, row0_ = 0, cols_ = 0, rows_ = 0;
    std::vector<std::vector<int>> cells_;
};

// The player in flight.
struct Body {
    // Position is the frame's top-left corner, and speeds are in pixels per millisecond. The
    // starting lastContact lies far enough back that the wall jump window is closed from step 0.
    float x = 0, y = 0, vx = 0, vy = 0;
    int jumps = 0;          // jumps since the last landing (the game's jump counter)
    int lastContact = -100; // step of the last wall contact
    int contactSide = 0;    // +1: the wall was on the right
};

// What one simulated step did.
struct StepEvents {
    // floorTop has a meaning when landed is set, and side when contact is set.
    bool landed = false;
    int floorTop = 0;
    bool contact = false;
    int side = 0;
    bool goal = false;
    bool blocked = false; // entered a blocked cell
    bool lost = false;    // left the map
    bool wallJumped = false;
    bool airJumped = false;
};

// The unchanging side of a search: map, grid, blocked cells and gravity. Its methods are const but
// share the mutable buffers scratch_ and near_, so one World must not be used from two threads at
// once.
class World {
public:
    // Gravity is a speed gain per step and so depends on the step length: about 0.0444 at 20 ms
    // and 0.0370 at 60 steps a second. The blocked set is kept by reference and must live as long
    // as this object.
    World(const RouteMap& map, float frameMs, const std::set<std::pair<int, int>>& blocked)
        : map_(map), index_(map.boxes), ms_(frameMs), blocked_(blocked),
          gravity_(static_cast<float>(static_cast<double>(frameMs) * 0.06666667014360428 / 30.0)) {
        // One byte of flags per grid cell lets step() rule out blocked cells and pickups with a
        // cheap look. Blocked cells outside the grid are dropped here.
        marks_.assign(static_cast<std::size_t>(std::max(0, index_.cellCount())), 0);
        for (const auto& [c, r] : blocked) {
            const int i = index_.cellIndex(c, r);
            if (i >= 0) {
                marks_[static_cast<std::size_t>(i)] |= BLOCKED;
            }
        }
        // The flag covers one cell more on all sides than the pickup itself. It merely says that
        // the exact test is worth doing.
        for (const RouteBox& p : map.pickups) {
            for (int c = floorDiv(p.x, CELL_PX) - 1; c <= floorDiv(p.x + p.w, CELL_PX) + 1; ++c) {
                for (int r = floorDiv(p.y, CELL_PX) - 1; r <= floorDiv(p.y + p.h, CELL_PX) + 1; ++r) {
                    const int i = index_.cellIndex(c, r);
                    if (i >= 0) {
                        marks_[static_cast<std::size_t>(i)] |= PICKUP;
                    }
                }
            }
        }
        // A pickup is listed in each cell it overlaps, so a touch may report the same index more
        // than once. Callers just set a flag per index, so repeats do no harm.
        for (std::size_t i = 0; i < map.pickups.size(); ++i) {
            const RouteBox& p = map.pickups[i];
            for (int c = floorDiv(p.x, CELL_PX); c <= floorDiv(p.x + p.w, CELL_PX); ++c) {
                for (int r = floorDiv(p.y, CELL_PX); r <= floorDiv(p.y + p.h, CELL_PX); ++r) {
                    pickupCells_[key(c, r)].push_back(static_cast<int>(i));
                }
            }
        }
    }

    float ms() const { return ms_; }
    const BoxIndex& index() const { return index_; }

    static std::int64_t key(int c, int r) {
        // The column fills the upper 32 bits. The row goes through an unsigned type so that a
        // negative one does not sign-extend into the column. Search::node uses the same packing
        // with a floor height in place of the row.
        return (static_cast<std::int64_t>(c) << 32) ^ static_cast<std::uint32_t>(r);
    }

    // One step of input and physics. `hold` is -1, 0 or +1; `press` a fresh jump press.
    StepEvents step(Body& b, int stepNo, int hold, bool press, std::vector<int>* pickups) const {
        // The order is key, jump, gravity, drag, then movement. The wall jump reads the speed the
        // key has just changed, so moving the key handling below it would alter the direction of
        // the push.
        StepEvents e;
        if (hold != 0) {
            // From rest a held key gives 0.15, which snap turns into 4/30. The next step ends at
            // 8/30, and the third is clamped to 0.37 and settles at 11/30.
            b.vx = std::clamp(b.vx + ACCEL_X * static_cast<float>(hold), -MAX_SPEED_X, MAX_SPEED_X);
        }
        if (press) {
            // The window closes 50 ms after the last contact: open for the next two steps.
            const bool window = stepNo - b.lastContact <= 2;
            if (window && b.jumps > 0) {
                const float v = b.vx;
                // Taken off here and put back below, so a wall jump leaves the count as it was: a
                // player with one jump used still has an air jump afterwards.
                b.jumps -= 1;
                // The push goes against the current speed, not away from contactSide, and a speed
                // of exactly 0 pushes right. That is why play() holds the key towards the wall on
                // the step of the press.
                b.vx = v > 0.0f ? -WALL_JUMP_PUSH : WALL_JUMP_PUSH;
                // Closes the window, so a press on the following steps is not a second wall jump
                // off the same contact.
                b.lastContact = -100;
                b.jumps += 1;
                b.vy = WALL_JUMP_SPEED;
                e.wallJumped = true;
            } else if (b.jumps < 2) {
                // The first press after walking off a ledge finds the count at 0 and is an
                // ordinary jump. From 1 it is an air jump, and at 2 the press does nothing.
                e.airJumped = b.jumps > 0;
                b.jumps += 1;
                b.vy = JUMP_SPEED;
            }
        }
        // Gravity already acts on the step of the jump: at 20 ms, -0.88 becomes about -0.836
        // before the body moves.
        b.vy = std::clamp(b.vy + gravity_, -MAX_SPEED_Y, MAX_SPEED_Y);
        b.vx = snap(b.vx, AIR_DRAG);
        // The step's sweep, widened: nothing near it means five plain sub-steps.
        const float dx = b.vx * ms_, dy = b.vy * ms_;
        // The boxes are gathered once for all five sub-steps. The 8 pixels of slack take in boxes
        // that a push-out on the way may move the body against.
        const float l = std::min(b.x, b.x + dx) + BODY_X - 8.0f;
        const float r = std::max(b.x, b.x + dx) + BODY_X + BODY_W + 8.0f;
        const float t = std::min(b.y, b.y + dy) + BODY_Y - 8.0f;
        const float bt = std::max(b.y, b.y + dy) + FEET_Y + FEET_H + 8.0f;
        const int marks = marksNear(l, t, r, bt);
        const bool boxes = index_.any(l, t, r, bt);
        if (boxes) {
            index_.near(l, t, r, bt, near_);
        }
        // Collisions are tested after each fifth of the step, so a fast body meets a thin box
        // instead of jumping over it. A push or a landing changes the speed and position the next
        // fifth starts from.
        for (int sub = 0; sub < 5; ++sub) {
            b.x += b.vx * 0.2f * ms_;
            b.y += b.vy * 0.2f * ms_;
            // Tested before collisions, so entering a blocked cell ends the step even if a wall
            // there would have pushed the body out again.
            if ((marks & BLOCKED) != 0 && isBlocked(b.x, b.y)) {
                e.blocked = true;
                break;
            }
            if (boxes) {
                collide(b, e, near_);
            }
            if (pickups != nullptr && (marks & PICKUP) != 0) {
                touchPickups(b, *pickups);
            }
            // A positive exitX makes the goal a line to cross. With 0 the goal is a box of type
            // 39, which collide() looks for.
            if (map_.exitX > 0 && b.x > static_cast<float>(map_.exitX)) {
                e.goal = true;
            }
            // The rest of the step is dropped on landing, so the body stays where the floor put it
            // and the caller reads the landing position.
            if (e.landed) {
                break;
            }
        }
        if (e.contact) {
            // Stored by step number because the wall jump window is measured in steps from the
            // latest contact.
            b.lastContact = stepNo;
            b.contactSide = e.side;
        }
        if (!index_.inside(b.x, b.y)) {
            e.lost = true;
        }
        return e;
    }

    // Standing at a floor's top with the player's left at x: the body clear of walls and
    // ceilings, the feet on that floor (or platform).
    bool standable(float x, int floorTop) const {
        // The body box ends 9 pixels above the floor top here, so the floor stood on is not
        // mistaken for an obstacle.
        const float y = static_cast<float>(floorTop - STAND_Y);
        index_.near(x, y, x + 48, y + 64, scratch_);
        bool support = false;
        for (int i : scratch_) {
            const RouteBox& r = index_.box(i);
            if ((r.type == 0 || r.type == 11) &&
                overlaps(r, x + BODY_X, y + BODY_Y, float(BODY_W), float(BODY_H))) {
                return false;
            }
            // The feet are tested 1.5 pixels lower than they stand, which puts their lower edge
            // half a pixel inside the floor. Without the shift the one-pixel gap would leave them
            // touching nothing.
            if ((r.type == 1 || r.type == 2) && r.y == floorTop &&
                overlaps(r, x + FEET_X, y + FEET_Y + 1.5f, float(FEET_W), float(FEET_H))) {
                support = true;
            }
        }
        return support && !isBlocked(x, y);
    }

    // The goal test for a position that no step has simulated, such as places along a walk. It
    // follows the same rule as step(): the line if exitX is set, otherwise a box of type 39.
    bool touchesGoal(float x, float y) const {
        if (map_.exitX > 0) {
            return x > static_cast<float>(map_.exitX);
        }
        index_.near(x, y, x + 48, y + 60, scratch_);
        for (int i : scratch_) {
            const RouteBox& r = index_.box(i);
            if (r.type == 39 && overlaps(r, x + BODY_X, y + BODY_Y, float(BODY_W), float(BODY_H))) {
                return true;
            }
        }
        return false;
    }

    void touchPickups(const Body& b, std::vector<int>& out) const {
        touchPickupsAt(b.x, b.y, out);
    }
    void touchPickupsAt(float x, float y, std::vector<int>& out) const {
        if (pickupCells_.empty()) {
            return;
        }
        const float l = x + BODY_X, t = y + BODY_Y, r = l + BODY_W, bt = t + BODY_H;
        for (int c = floorDiv(int(l), CELL_PX); c <= floorDiv(int(r), CELL_PX); ++c) {
            for (int row = floorDiv(int(t), CELL_PX); row <= floorDiv(int(bt), CELL_PX); ++row) {
                const auto found = pickupCells_.find(key(c, row));
                if (found == pickupCells_.end()) {
                    continue;
                }
                // Sharing a cell is not enough, so the rectangles are compared here. The body box
                // counts, not the feet.
                for (int i : found->second) {
                    const RouteBox& p = map_.pickups[static_cast<std::size_t>(i)];
                    if (p.x < r && p.x + p.w > l && p.y < bt && p.y + p.h > t) {
                        out.push_back(i);
                    }
                }
            }
        }
    }

private:
    bool isBlocked(float x, float y) const {
        if (blocked_.empty()) {
            return false;
        }
        // Covers the body and the feet together, 24 by 54 pixels. Taking off 1 on the far sides
        // gives the last pixel inside, so a player who just borders on a blocked cell has not
        // entered it.
        const int l = floorDiv(int(std::floor(x + BODY_X)), CELL_PX);
        const int r = floorDiv(int(std::floor(x + BODY_X + BODY_W - 1)), CELL_PX);
        const int t = floorDiv(int(std::floor(y + BODY_Y)), CELL_PX);
        const int bt = floorDiv(int(std::floor(y + FEET_Y + FEET_H - 1)), CELL_PX);
        for (int c = l; c <= r; ++c) {
            for (int row = t; row <= bt; ++row) {
                const int i = index_.cellIndex(c, row);
                if (i >= 0 && (marks_[static_cast<std::size_t>(i)] & BLOCKED) != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    // One collision pass over the boxes near the player, in the file's order: for each box the
    // body, then the feet, with the game's push-out and the player's reactions.
    int marksNear(float l, float t, float r, float b) const {
        // Joins the flags of all the cells under the rectangle. A result of 0 lets the sub-steps
        // skip both the blocked test and the pickup test.
        int out = 0;
        for (int row = floorDiv(int(std::floor(t)), CELL_PX); row <= floorDiv(int(std::floor(b)), CELL_PX);
             ++row) {
            for (int c = floorDiv(int(std::floor(l)), CELL_PX); c <= floorDiv(int(std::floor(r)), CELL_PX);
                 ++c) {
                const int i = index_.cellIndex(c, row);
                if (i >= 0) {
                    out |= marks_[static_cast<std::size_t>(i)];
                }
            }
        }
        return out;
    }

    // The body is moved as the loop goes, so later boxes are tested against the position that
    // earlier ones pushed it to. This is why the list must be in the file's order: another order
    // can give another result.
    void collide(Body& b, StepEvents& e, const std::vector<int>& near) const {
        for (int i : near) {
            const RouteBox& r = index_.box(i);
            if ((r.type == 0 || r.type == 11 || r.type == 39) &&
                overlaps(r, b.x + BODY_X, b.y + BODY_Y, float(BODY_W), float(BODY_H))) {
                if (r.type == 39) {
                    // The trigger does not push the player, and it counts as the goal just when
                    // the map has no exit line.
                    e.goal = e.goal || map_.exitX == 0;
                } else {
                    // The game's own push-out of a box from a level box.
                    const _PHYSICS::BoundingBox box(r.type, r.x, r.y, r.w, r.h);
                    const _PHYSICS::BoundingBox body(3, b.x + BODY_X, b.y + BODY_Y, float(BODY_W),
                                                     float(BODY_H));
                    const auto push = box.pushOutBox(body);
                    b.x += push.x;
                    b.y += push.y;
                    // A wall of type 0 leaves the speed alone, so a player who keeps pressing
                    // stays in contact and keeps a sign for the wall jump to turn round. Type 11
                    // instead ends the vertical speed.
                    if (r.type == 0) {
                        e.contact = true;
                        // A push to the left means the wall is on the right, hence +1. A push
                        // without a sideways part keeps the side found earlier in the step.
                        e.side = push.x < 0.0f ? 1 : (push.x > 0.0f ? -1 : e.side);
                    } else {
                        b.vy = 0.0f;
                    }
                }
            }
            // A floor of type 1 acts at any speed. A platform of type 2 acts just on a body
            // falling faster than 0.05, so it can be jumped through from below.
            if ((r.type == 1 || (r.type == 2 && b.vy > LANDING_SPEED)) &&
                overlaps(r, b.x + FEET_X, b.y + FEET_Y, float(FEET_W), float(FEET_H))) {
                const _PHYSICS::BoundingBox box(r.type, r.x, r.y, r.w, r.h);
                const _PHYSICS::BoundingBox feet(9, b.x + FEET_X, b.y + FEET_Y, float(FEET_W),
                                                 float(FEET_H));
                const auto push = box.pushOutBox(feet);
                b.x += push.x;
                b.y += push.y;
                // Speed and jump count are reset even when the push turns out not to be a landing
                // below. The flight then goes on with both jumps available again.
                b.vy = 0.0f;
                b.vx = snap(b.vx, FLOOR_FRICTION);
                b.jumps = 0;
                // A platform's push can be sideways; only a lift onto its top is a landing
                // (floors lift the feet to 1 px above their top, platforms onto it).
                const float gap = static_cast<float>(r.y) - (b.y + FEET_Y + FEET_H);
                if (gap >= -0.01f && gap <= 1.5f) {
                    e.landed = true;
                    e.floorTop = r.y;
                }
            }
        }
    }

    // Bits of marks_; one cell can carry both.
    static constexpr int BLOCKED = 1, PICKUP = 2;

    const RouteMap& map_;
    BoxIndex index_;
    float ms_;
    const std::set<std::pair<int, int>>& blocked_;
    float gravity_;
    std::unordered_map<std::int64_t, std::vector<int>> pickupCells_;
    std::vector<unsigned char> marks_;
    mutable std::vector<int> scratch_;
    mutable std::vector<int> near_;
};

// One input pattern for a move: the horizontal keys by step and the jump presses.
struct Pattern {
    int dir = 1;       // +1 right, -1 left
    int wait = 0;      // steps without a run key first
    int hold = 0;      // then steps holding dir (-1: to the end)
    int airJump = -1;  // step of a second press (-1: none)
    int airJump2 = -1; // a third press (walk-offs only)
    bool toward = false; // wall moves: dir is toward the wall from step `wait` to the end

    // With wait 8 and hold 4 there is no key on steps 0 to 7, dir on steps 8 to 11, and braking
    // from step 12. The speed is passed in because the brake must stop once the body no longer
    // moves in dir.
    int keyAt(int s, float vx) const {
        if (s < wait) {
            return 0;
        }
        if (hold < 0 || s < wait + hold) {
            return dir;
        }
        // Let go and brake until the speed is gone, as a player stops over a ledge.
        return vx * static_cast<float>(dir) > 0.0f ? -dir : 0;
    }
};

// Lists the combinations of direction, wait, hold and second press, in 20 ms steps: 340 for proof
// and 492 for search. The search list is denser because its failures are evidence: a move it does
// not try could make a checkpoint or an ability look necessary when it is not.
std::vector<Pattern> jumpPatterns(Moves moves) {
    std::vector<int> waits, holds, airs;
    if (moves == Moves::proof) {
        waits = {0, 8, 16};
        holds = {0, 4, 8, 12, 16, 20, 24, 28, 32, 40, 48, -1};
        airs = {-1, 8, 14, 19, 26};
    } else {
        waits = {0, 6, 12, 20};
        holds = {0, 4, 8, 12, 16, 20, 24, 30, 36, 44, -1};
        airs = {-1, 6, 11, 16, 20, 25};
    }
    std::vector<Pattern> out;
    for (int dir : {1, -1}) {
        for (int w : waits) {
            for (int h : holds) {
                for (int a : airs) {
                    if (h == 0 && w > 0) {
                        continue; // the same as no wait
                    }
                    Pattern p;
                    p.dir = dir;
                    p.wait = w;
                    p.hold = h;
                    p.airJump = a;
                    out.push_back(p);
                }
            }
        }
    }
    return out;
}

// After a wall jump (pressed on the move's first step): the run key toward the wall from
// `wait` (a climb), or away for `hold` steps and then a brake.
std::vector<Pattern> wallPatterns(Moves moves) {
    // dir is left at its default here, since play() takes the direction from the side of the wall.
    // With hold 0 the key is released right after the press, and -1 holds it away to the end.
    std::vector<int> towards, aways, airs;
    if (moves == Moves::proof) {
        towards = {2, 4, 6};
        aways = {0, 6, 12, 20, -1};
        airs = {-1, 8, 16};
    } else {
        towards = {1, 2, 4, 6, 9};
        aways = {0, 4, 8, 12, 18, 25, -1};
        airs = {-1, 5, 10, 15, 21};
    }
    std::vector<Pattern> out;
    for (int a : airs) {
        for (int t : towards) {
            Pattern p;
            p.toward = true;
            p.wait = t;
            p.hold = -1;
            p.airJump = a;
            out.push_back(p);
        }
        for (int h : aways) {
            Pattern p;
            p.hold = h;
            p.airJump = a;
            out.push_back(p);
        }
    }
    return out;
}

// Walking off a ledge: the run key for `hold` steps (then a brake), air presses.
std::vector<Pattern> dropPatterns(Moves moves) {
    // The direction is filled in by expand(). In a pair, the first press is the ordinary jump made
    // in the air and the second the air jump, so {2, 14} jumps at 40 ms and again at 280 ms. Proof
    // moves walk off without a press.
    std::vector<int> holds;
    std::vector<std::pair<int, int>> airs;
    if (moves == Moves::proof) {
        holds = {0, 6, 12, 24, -1};
        airs = {{-1, -1}};
    } else {
        holds = {0, 4, 8, 12, 16, 24, 32, -1};
        airs = {{-1, -1}, {2, -1}, {8, -1}, {2, 14}, {2, 20}, {8, 22}, {14, 28}};
    }
    std::vector<Pattern> out;
    for (int h : holds) {
        for (auto a : airs) {
            Pattern p;
            p.hold = h;
            p.airJump = a.first;
            p.airJump2 = a.second;
            out.push_back(p);
        }
    }
    return out;
}

// A node of the route graph: standing in a column on a floor, or pressed against a wall in the
// air (the position found first for that wall place, kept exact).
struct Node {
    // A wall node keeps speed, jump count and side because the next move depends on them. A
    // standing node is described by column and floor. The goal is a default Node, recognised by
    // its index alone.
    bool wall = false;
    float x = 0, y = 0, vx = 0;
    int jumps = 0;
    int side = 0;
    int floorTop = 0;
    int col = 0;
};

struct Edge {
    int to = 0;
    // The cost Dijkstra adds up: distance travelled, not time or number of moves.
    double cells = 0;
    int airJumps = 0;
    int wallJumps = 0;
};

// One search over one map. Nodes are made on demand and named by their index in nodes_, and what a
// run learns stays in the members, so an object is good for a single run().
class Search {
public:
    Search(const RouteMap& map, const RouteOptions& options, float frameMs)
        : map_(map), options_(options), blocked_(options.blocked.begin(), options.blocked.end()),
          world_(map, frameMs, blocked_), jump_(jumpPatterns(options.moves)),
          wall_(wallPatterns(options.moves)), drop_(dropPatterns(options.moves)) {
        // Leaving the patterns out beforehand is enough to forbid the move, as nothing in play()
        // checks airJumps.
        if (!options_.airJumps) {
            auto noAir = [](const Pattern& p) { return p.airJump >= 0; };
            jump_.erase(std::remove_if(jump_.begin(), jump_.end(), noAir), jump_.end());
            wall_.erase(std::remove_if(wall_.begin(), wall_.end(), noAir), wall_.end());
            // Off a ledge the first press is an ordinary jump; only a second is an air jump.
            drop_.erase(std::remove_if(drop_.begin(), drop_.end(),
                                       [](const Pattern& p) { return p.airJump2 >= 0; }),
                        drop_.end());
        }
        pickupReached_.assign(map.pickups.size(), false);
    }

    RouteResult run() {
        RouteResult result;
        result.pickupReached.assign(map_.pickups.size(), false);
        // The start: the player falls from (startX, startY) onto the floor under it.
        Body b;
        b.x = static_cast<float>(map_.startX);
        b.y = static_cast<float>(map_.startY);
        int startNode = -1;
        // The fall is simulated without keys for up to 200 steps. If it ends in no floor, a
        // blocked cell or a spot with no standing node, the empty result says unreachable, with no
        // pickup reached.
        for (int s = 0; s < 200; ++s) {
            const StepEvents e = world_.step(b, s, 0, false, nullptr);
            if (e.landed) {
                startNode = standNode(b.x, e.floorTop);
                break;
            }
            if (e.lost || e.blocked) {
                break;
            }
        }
        if (startNode < 0) {
            return result;
        }
        // Dijkstra over the nodes, edges made as nodes are settled.
        std::vector<double> dist;
        std::vector<int> prev;
        std::vector<Edge> prevEdge;
        using Item = std::pair<double, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        // expand() creates nodes while the search runs, so these arrays grow when an index first
        // appears. Infinity marks a node that has no distance yet.
        auto grow = [&](int n) {
            if (static_cast<int>(dist.size()) <= n) {
                dist.resize(static_cast<std::size_t>(n) + 1, std::numeric_limits<double>::infinity());
                prev.resize(static_cast<std::size_t>(n) + 1, -1);
                prevEdge.resize(static_cast<std::size_t>(n) + 1);
            }
        };
        grow(startNode);
        dist[static_cast<std::size_t>(startNode)] = 0;
        open.push({0, startNode});
        int goalNode = -1;
        std::vector<bool> settled;
        while (!open.empty()) {
            const auto [d, n] = open.top();
            open.pop();
            if (static_cast<int>(settled.size()) <= n) {
                settled.resize(static_cast<std::size_t>(n) + 1, false);
            }
            // A node is pushed again when a shorter way to it turns up, and its older entries stay
            // in the queue. The shortest one comes out first and the rest are skipped here.
            if (settled[static_cast<std::size_t>(n)]) {
                continue;
            }
            settled[static_cast<std::size_t>(n)] = true;
            // goalId_ is -1 until a move first reaches the goal, so nothing matches before that.
            // Costs are not negative, so the distance is final once the goal is taken from the
            // queue.
            if (n == goalId_) {
                goalNode = n;
                break;
            }
            for (const Edge& e : expand(n)) {
                grow(e.to);
                const double nd = d + e.cells;
                if (nd < dist[static_cast<std::size_t>(e.to)]) {
                    dist[static_cast<std::size_t>(e.to)] = nd;
                    prev[static_cast<std::size_t>(e.to)] = n;
                    prevEdge[static_cast<std::size_t>(e.to)] = e;
                    open.push({nd, e.to});
                }
            }
        }
        // Pickups are looked for over the whole reachable map, not only up to the goal.
        if (goalNode >= 0 && !map_.pickups.empty() && options_.moves == Moves::proof) {
            while (!open.empty()) {
                const int n = open.top().second;
                open.pop();
                if (static_cast<int>(settled.size()) <= n) {
                    settled.resize(static_cast<std::size_t>(n) + 1, false);
                }
                if (settled[static_cast<std::size_t>(n)] || n == goalId_) {
                    continue;
                }
                settled[static_cast<std::size_t>(n)] = true;
                for (const Edge& e : expand(n)) {
                    grow(e.to);
                    if (!(static_cast<int>(settled.size()) > e.to &&
                          settled[static_cast<std::size_t>(e.to)])) {
                        open.push({0, e.to});
                    }
                }
            }
        }
        result.pickupReached = pickupReached_;
        if (goalNode < 0) {
            return result;
        }
        result.reachable = true;
        result.cells = dist[static_cast<std::size_t>(goalNode)];
        // Follows the predecessors from the goal back to the start, adding up the jumps of the
        // edges used. A waypoint is the node an edge leaves from, so the goal itself is not
        // listed, and the list has to be reversed afterwards.
        for (int n = goalNode; n != startNode; n = prev[static_cast<std::size_t>(n)]) {
            const Edge& e = prevEdge[static_cast<std::size_t>(n)];
            result.doubleJumps += e.airJumps;
            result.wallJumps += e.wallJumps;
            const int from = prev[static_cast<std::size_t>(n)];
            // Being static, the variable is read once per process. Setting it adds the wall places
            // to the waypoints, which otherwise show standing places.
            static const bool walls = std::getenv("SKARNVEIL_ROUTE_FULL") != nullptr;
            if (!nodes_[static_cast<std::size_t>(from)].wall || walls) {
                result.waypoints.push_back({static_cast<int>(nodes_[static_cast<std::size_t>(from)].x),
                                            static_cast<int>(nodes_[static_cast<std::size_t>(from)].y)});
            }
        }
        std::reverse(result.waypoints.begin(), result.waypoints.end());
        return result;
    }

private:
    int goalNode() {
        // The goal is a single node shared by all the moves that reach it, created at the first
        // one.
        if (goalId_ < 0) {
            goalId_ = static_cast<int>(nodes_.size());
            nodes_.push_back(Node{});
        }
        return goalId_;
    }

    // The standing node of the column the player lands in (or can walk to from x).
    int standNode(float x, int floorTop) {
        // Adding 24 gives the middle of the 48-pixel frame. A landing at x = 100 has its middle at
        // 124, which is column 3, whose standing place is x = 88.
        const int centreCol = floorDiv(static_cast<int>(std::floor(x)) + 24, CELL_PX);
        for (int c : {centreCol, centreCol - 1, centreCol + 1}) {
            const float cx = static_cast<float>(c * CELL_PX - 8);
            // The column's standing place must be free and the floor unbroken up to it, because
            // later moves start from there and not from the landing point. If none of the three
            // columns will do, -1 tells play() to add no edge.
            if (world_.standable(cx, floorTop) && walkable(x, cx, floorTop)) {
                return node(c, floorTop);
            }
        }
        return -1;
    }

    bool walkable(float from, float to, int floorTop) {
        // Goes in steps of 4 pixels and stops short of `to`, which both callers have tested with
        // standable() beforehand. Pickups and the goal are noted on the way, also when the walk
        // fails further on.
        const float stepPx = to > from ? 4.0f : -4.0f;
        for (float x = from; stepPx > 0 ? x < to : x > to; x += stepPx) {
            if (!world_.standable(x, floorTop)) {
                return false;
            }
            noteStandingPickups(x, floorTop);
        }
        return true;
    }

    void noteStandingPickups(float x, int floorTop) {
        touched_.clear();
        world_.touchPickupsAt(x, static_cast<float>(floorTop - STAND_Y), touched_);
        for (int i : touched_) {
            pickupReached_[static_cast<std::size_t>(i)] = true;
        }
        // The goal may lie on a stretch of floor that is walked and not simulated. The flag lets
        // expand() add an edge to the goal and clear it again.
        if (world_.touchesGoal(x, static_cast<float>(floorTop - STAND_Y))) {
            standingGoal_ = true;
        }
    }

    int node(int col, int floorTop) {
        const std::int64_t k = World::key(col, floorTop);
        const auto found = standIds_.find(k);
        if (found != standIds_.end()) {
            return found->second;
        }
        Node n;
        n.col = col;
        n.floorTop = floorTop;
        // The frame is 16 pixels wider than a cell, so 8 to the left centres it. All arrivals at a
        // column and floor share this one position.
        n.x = static_cast<float>(col * CELL_PX - 8);
        n.y = static_cast<float>(floorTop - STAND_Y);
        const int id = static_cast<int>(nodes_.size());
        nodes_.push_back(n);
        standIds_[k] = id;
        return id;
    }

    int wallNode(const Body& b) {
        // One node per wall place: the face (x), band of height, side and jump count.
        const std::int64_t k = (static_cast<std::int64_t>(std::lround(b.x)) << 34) ^
                               (static_cast<std::int64_t>(floorDiv(int(std::floor(b.y)), WALL_BAND)) << 4) ^
                               ((b.contactSide > 0 ? 1 : 0) << 2) ^ b.jumps;
        // Bodies at y = 300 and 305 both fall in band 50. A later contact with the same key
        // returns the first node, so its own exact height and speed are not kept; this holds down
        // the number of wall nodes. The jump count, at most 2, fits in the two lowest bits.
        const auto found = wallIds_.find(k);
        if (found != wallIds_.end()) {
            return found->second;
        }
        Node n;
        n.wall = true;
        n.x = b.x;
        n.y = b.y;
        n.vx = b.vx;
        n.jumps = b.jumps;
        n.side = b.contactSide;
        const int id = static_cast<int>(nodes_.size());
        nodes_.push_back(n);
        wallIds_[k] = id;
        return id;
    }

    // Plays one move to its end; adds an edge for each node it reaches (walls on the way, the
    // landing, the goal).
    void play(Body b, const Pattern& pattern, bool wallStart, bool fromStanding,
              std::vector<Edge>& out) {
        // Patterns are timed in 20 ms steps: at another step rate the same times in steps.
        Pattern p = pattern;
        // At 60 steps a second the factor is 1.2, so a press on step 8 moves to step 10 and the
        // limit of 100 becomes 120. Negative values are markers for "none" or "to the end" and
        // pass unchanged.
        const float scale = 20.0f / world_.ms();
        auto scaled = [scale](int steps) {
            return steps < 0 ? steps : static_cast<int>(std::lround(static_cast<float>(steps) * scale));
        };
        p.wait = scaled(p.wait);
        p.hold = scaled(p.hold);
        p.airJump = scaled(p.airJump);
        p.airJump2 = scaled(p.airJump2);
        const int maxSteps = scaled(MAX_STEPS);
        double cells = 0;
        int airJumps = 0, wallJumps = 0;
        int presses = 0;
        float px = b.x, py = b.y;
        // Kept apart because the flight may touch another wall and overwrite contactSide, while
        // the pattern still refers to the wall it started from.
        const int side0 = b.contactSide;
        int contacts = 0;
        for (int s = 0; s < maxSteps; ++s) {
            bool press = false;
            int key = 0;
            if (wallStart) {
                // The press comes with the key still toward the wall (so the push is away).
                press = s == 0 || s == p.airJump;
                const int away = -side0;
                if (s == 0) {
                    key = side0;
                } else if (p.toward) {
                    key = s >= p.wait ? side0 : 0;
                } else if (p.hold < 0 || s - 1 < p.hold) {
                    // Counted from s - 1 because step 0 was spent on the press: hold 4 covers
                    // steps 1 to 4.
                    key = away;
                } else {
                    // Brakes towards the starting wall until the player no longer moves away from
                    // it.
                    key = b.vx * static_cast<float>(away) > 0.0f ? side0 : 0;
                }
            } else {
                press = (fromStanding && s == 0) || s == p.airJump || s == p.airJump2;
                key = p.keyAt(s, b.vx);
            }
            if (press && options_.moves == Moves::proof && s > 0 &&
                s - b.lastContact == 3) {
                return; // a press just as the wall window may close: not a sure thing
            }
            touched_.clear();
            const StepEvents e = world_.step(b, s, key, press, &touched_);
            // Counted at once, so a pickup touched on the way stays reached even if the move ends
            // badly afterwards.
            for (int i : touched_) {
                pickupReached_[static_cast<std::size_t>(i)] = true;
            }
            presses += press ? 1 : 0;
            if (e.wallJumped) {
                // The move is given up, since the flight from here on rests on a jump that is not
                // allowed. Edges it added earlier stay.
                if (!options_.wallJumps) {
                    return;
                }
                ++wallJumps;
            }
            if (e.airJumped) {
                ++airJumps;
            }
            // Sideways and vertical distance are added, in cells: 32 pixels across and 64 up cost
            // 3.
            cells += (std::fabs(b.x - px) + std::fabs(b.y - py)) / CELL_PX;
            px = b.x;
            py = b.y;
            if (e.blocked || e.lost) {
                return;
            }
            if (e.goal || world_.touchesGoal(b.x, b.y)) {
                out.push_back({goalNode(), cells, airJumps, wallJumps});
                return;
            }
            if (e.landed) {
                // A landing ends the move even when no standing node fits, so perches too narrow
                // or too far from a column's standing place lead nowhere.
                const int n = standNode(b.x, e.floorTop);
                if (n >= 0) {
                    out.push_back({n, cells, airJumps, wallJumps});
                }
                return;
            }
            if (options_.wallJumps && e.contact && b.jumps > 0 && b.vx != 0.0f &&
                (b.vx > 0.0f) == (e.side > 0)) {
                // The conditions match what the next move needs: a jump already counted, or the
                // press would not be a wall jump, and a speed into the wall. The flight goes on
                // afterwards, so one move can add several wall nodes and a landing.
                out.push_back({wallNode(b), cells, airJumps, wallJumps});
                // Sliding on down the wall only finds places the next moves reach anyway.
                if (++contacts >= (options_.moves == Moves::proof ? 3 : 5)) {
                    return;
                }
            }
        }
    }

    std::vector<Edge> expand(int id) {
        std::vector<Edge> out;
        // A copy, not a reference: the calls below append to nodes_, which may move its elements.
        const Node n = nodes_[static_cast<std::size_t>(id)];
        if (id == goalId_) {
            return out;
        }
        if (n.wall) {
            Body b;
            b.x = n.x;
            b.y = n.y;
            b.vx = n.vx;
            b.jumps = n.jumps;
            // One step before the move starts, so the press on step 0 falls inside the wall jump
            // window.
            b.lastContact = -1;
            b.contactSide = n.side;
            for (const Pattern& p : wall_) {
                play(b, p, true, false, out);
            }
            return out;
        }
        // Walking to the next column, or off its edge.
        noteStandingPickups(n.x, n.floorTop);
        // Standing here already touches the goal, so the edge costs nothing.
        if (standingGoal_) {
            out.push_back({goalNode(), 0, 0, 0});
            standingGoal_ = false;
        }
        for (int dir : {-1, 1}) {
            const int c = n.col + dir;
            const float cx = static_cast<float>(c * CELL_PX - 8);
            // Where the next column can be walked to, the move costs one cell and no drops are
            // tried on that side. Drops begin where the floor ends.
            if (world_.standable(cx, n.floorTop) && walkable(n.x, cx, n.floorTop)) {
                out.push_back({node(c, n.floorTop), 1, 0, 0});
                if (standingGoal_) {
                    out.push_back({goalNode(), 1, 0, 0});
                    standingGoal_ = false;
                }
                continue;
            }
            // The last place with a foothold on the way, then off the edge.
            float x = n.x;
            // Moves on by 4 pixels while there is a foothold, for at most one column.
            while (std::fabs(x - n.x) < CELL_PX && world_.standable(x + 4.0f * dir, n.floorTop)) {
                x += 4.0f * dir;
            }
            bool wallAhead = false;
            {
                // Stepping on must not run into a wall (that is no edge).
                const float y = static_cast<float>(n.floorTop - STAND_Y);
                // The probe is placed 4 pixels past the last foothold, where the drop would begin.
                // Starting inside a wall would let the push-out move the body to a place it could
                // not have walked to.
                Body probe;
                probe.x = x + 4.0f * dir;
                probe.y = y;
                std::vector<int> near;
                world_.index().near(probe.x, probe.y, probe.x + 48, probe.y + 60, near);
                for (int i : near) {
                    const RouteBox& r = world_.index().box(i);
                    if ((r.type == 0 || r.type == 11) &&
                        overlaps(r, probe.x + BODY_X, probe.y + BODY_Y, float(BODY_W), float(BODY_H))) {
                        wallAhead = true;
                    }
                }
            }
            if (wallAhead) {
                continue;
            }
            for (const Pattern& base : drop_) {
                Pattern p = base;
                p.dir = dir;
                Body b;
                // The body starts just beyond the foothold with a small speed outwards and a jump
                // count of 0, so a first press in the air is still an ordinary jump.
                b.x = x + 4.0f * dir;
                b.y = static_cast<float>(n.floorTop - STAND_Y);
                b.vx = 0.1f * static_cast<float>(dir);
                play(b, p, false, false, out);
            }
        }
        // Jumps from the spot.
        for (const Pattern& p : jump_) {
            // A fresh body at rest for each pattern; play() adds the press on step 0 because the
            // move starts from standing.
            Body b;
            b.x = n.x;
            b.y = n.y;
            play(b, p, false, true, out);
        }
        if (options_.moves == Moves::search) {
            // Running jumps, with a run-up from the column behind.
            for (int dir : {-1, 1}) {
                // The run-up needs floor at the same height in the column behind, and one column
                // is taken as enough to reach full speed.
                const float bx = static_cast<float>((n.col - dir) * CELL_PX - 8);
                if (!world_.standable(bx, n.floorTop)) {
                    continue;
                }
                for (const Pattern& base : jump_) {
                    // Patterns for the other direction, or with a wait at the start, do not
                    // continue a run.
                    if (base.dir != dir || base.wait != 0) {
                        continue;
                    }
                    Body b;
                    b.x = n.x;
                    b.y = n.y;
                    // About 11/30, the value at which a held run key settles in step().
                    b.vx = MAX_SPEED_X * static_cast<float>(dir) - 0.0033333334f * float(dir);
                    play(b, base, false, true, out);
                }
            }
        }
        return out;
    }

    const RouteMap& map_;
    const RouteOptions& options_;
    // Must be declared before world_, whose constructor reads it and keeps a reference to it.
    std::set<std::pair<int, int>> blocked_;
    World world_;
    std::vector<Pattern> jump_, wall_, drop_;
    std::vector<Node> nodes_;
    // Lookup from packed keys to node indices. Standing and wall places have separate maps because
    // their keys are built differently and could coincide.
    std::unordered_map<std::int64_t, int> standIds_, wallIds_;
    int goalId_ = -1;
    std::vector<bool> pickupReached_;
    std::vector<int> touched_;
    bool standingGoal_ = false;
};

std::string cellText(const std::vector<std::pair<int, int>>& cells) {
    // The group must not be empty, or these starting limits would end up in the text. A single
    // cell (3, 5) reads "x 96..128, y 160..192"; the upper ends lie one past the last pixel.
    int c0 = std::numeric_limits<int>::max(), c1 = std::numeric_limits<int>::min();
    int r0 = c0, r1 = c1;
    for (const auto& [c, r] : cells) {
        c0 = std::min(c0, c);
        c1 = std::max(c1, c);
        r0 = std::min(r0, r);
        r1 = std::max(r1, r);
    }
    std::ostringstream out;
    out << "x " << c0 * CELL_PX << ".." << (c1 + 1) * CELL_PX << ", y " << r0 * CELL_PX << ".."
        << (r1 + 1) * CELL_PX;
    return out.str();
}

// A route as its landings, a run along one floor shown by its two ends.
std::string routeText(const RouteResult& route) {
    std::ostringstream out;
    const auto& w = route.waypoints;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const bool sameBefore = i > 0 && w[i - 1].second == w[i].second;
        const bool sameAfter = i + 1 < w.size() && w[i + 1].second == w[i].second;
        // A waypoint with neighbours at the same height on both sides is in the middle of a run
        // and is left out, unless the environment asks for the full route.
        if (sameBefore && sameAfter && std::getenv("SKARNVEIL_ROUTE_FULL") == nullptr) {
            continue;
        }
        out << (out.tellp() > 0 ? " -> " : "") << '(' << w[i].first << ", " << w[i].second << ')';
    }
    return out.str();
}

// The route's landings nearest a place, to name the way around it.
std::string routeNear(const RouteResult& route, const std::vector<std::pair<int, int>>& cells) {
    if (route.waypoints.empty()) {
        return "";
    }
    // Distance is measured from the middle of the group's first cell, so the group must not be
    // empty.
    const double cx = (cells.front().first + 0.5) * CELL_PX, cy = (cells.front().second + 0.5) * CELL_PX;
    std::size_t best = 0;
    double bestD = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < route.waypoints.size(); ++i) {
        const double d = std::hypot(route.waypoints[i].first - cx, route.waypoints[i].second - cy);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    std::ostringstream out;
    const bool all = std::getenv("SKARNVEIL_ROUTE_FULL") != nullptr;
    // Shows up to four waypoints on either side of the nearest: with best = 10 these are 6 to 14.
    // The test guards the unsigned subtraction from going below zero.
    const std::size_t from = all ? 0 : (best >= 4 ? best - 4 : 0);
    const std::size_t to = all ? route.waypoints.size() : std::min(route.waypoints.size(), best + 5);
    for (std::size_t i = from; i < to; ++i) {
        out << (i > from ? " -> " : "") << '(' << route.waypoints[i].first << ", "
            << route.waypoints[i].second << ')';
    }
    return out.str();
}

} // namespace

RouteResult findRoute(const RouteMap& map, const RouteOptions& options) {
    if (options.moves == Moves::proof) {
        // Only what works at both step rates is proven.
        RouteResult at20 = Search(map, options, 20.0f).run();
        // Pixel positions after a jump differ with the step length, so a narrow landing may work
        // at one rate and fail at the other. The cells, jumps and waypoints returned are those of
        // the 20 ms run.
        const RouteResult at60 = Search(map, options, 1000.0f / 60.0f).run();
        at20.reachable = at20.reachable && at60.reachable;
        for (std::size_t i = 0; i < at20.pickupReached.size(); ++i) {
            at20.pickupReached[i] = at20.pickupReached[i] && at60.pickupReached[i];
        }
        return at20;
    }
    return Search(map, options, 20.0f).run();
}

RouteResult findRouteAt20(const RouteMap& map) {
    // Search keeps a reference to the options. The temporary lives until the end of this full
    // expression, which covers the run.
    return Search(map, RouteOptions{}, 20.0f).run();
}

// Returns what is wrong and appends the findings that hold to `figures`. The two can both be
// filled for one map.
std::vector<std::string> checkRouteMap(const RouteMap& map, std::vector<std::string>& figures) {
    std::vector<std::string> problems;
    const std::string goal = map.exitX > 0 ? "the exit" : "the boss trigger";
    // The searches are independent: the proof, the goal without each move, each checkpoint
    // blocked in turn. They run side by side.
    // Run 0 and the last are the proof at 20 ms and at 60 steps a second.
    std::vector<RouteOptions> runs(4 + map.checkpoints.size());
    // With three checkpoints there are seven runs: 0 the proof, 1 without air jumps, 2 without
    // wall jumps, 3 to 5 with one checkpoint blocked, and 6 the second proof. The result lookups
    // below rely on this layout.
    runs[1].moves = runs[2].moves = Moves::search;
    runs[1].airJumps = false;
    runs[2].wallJumps = false;
    for (std::size_t i = 0; i < map.checkpoints.size(); ++i) {
        runs[3 + i].moves = Moves::search;
        runs[3 + i].blocked = map.checkpoints[i];
    }
    std::vector<RouteResult> results(runs.size());
    {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            // The atomic counter hands each run to a single thread, and each run writes its own
            // slot of a vector that is not resized, so no lock is needed.
            for (std::size_t i = next++; i < runs.size(); i = next++) {
                results[i] = Search(map, runs[i], i + 1 == runs.size() ? 1000.0f / 60.0f : 20.0f).run();
            }
        };
        const std::size_t threads =
            std::min<std::size_t>(runs.size(), std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread works too. At most four threads take part, and
        // hardware_concurrency may return 0, which the lower limit of 1 covers.
        for (std::size_t t = 1; t < threads; ++t) {
            pool.emplace_back(work);
        }
        work();
        for (std::thread& t : pool) {
            // After the joins the results are complete and visible to this thread, so nothing may
            // read them earlier.
            t.join();
        }
    }
    RouteResult& route = results[0];
    const RouteResult& at60 = results.back();
    route.reachable = route.reachable && at60.reachable;
    for (std::size_t i = 0; i < route.pickupReached.size(); ++i) {
        route.pickupReached[i] = route.pickupReached[i] && at60.pickupReached[i];
    }
    // Reported before the goal is looked at, so missing pickups are listed even if the goal is out
    // of reach as well.
    for (std::size_t i = 0; i < map.pickups.size(); ++i) {
        if (!route.pickupReached[i]) {
            std::ostringstream p;
            p << "the pickup at (" << map.pickups[i].x << ", " << map.pickups[i].y
              << ") cannot be reached";
            problems.push_back(p.str());
        }
    }
    // Stops here because the later checks need a reachable goal: "out of reach without the move"
    // would prove nothing if the goal is out of reach with it.
    if (!route.reachable) {
        problems.push_back(goal + " cannot be reached from the start");
        return problems;
    }
    {
        std::ostringstream f;
        f << "shortest route " << std::lround(route.cells) << " cells, " << route.doubleJumps
          << " double jump(s), " << route.wallJumps << " wall jump(s)";
        figures.push_back(f.str());
    }
    // This looks at the shortest route alone. Whether the move is needed on all routes is what
    // runs 1 and 2 answer below.
    if (route.doubleJumps < 1) {
        problems.push_back("the shortest route to " + goal + " needs no double jump");
    }
    if (route.wallJumps < 1) {
        problems.push_back("the shortest route to " + goal + " needs no wall jump");
    }
    for (int without = 0; without < 2; ++without) {
        const char* move = without == 0 ? "double jump" : "wall jump";
        // These runs are expected to fail. If one succeeds, its route is printed to show where the
        // move can be avoided.
        if (results[1 + without].reachable) {
            problems.push_back(goal + " is reached without the " + move + ", by " +
                               routeText(results[1 + without]));
        } else {
            figures.push_back(std::string("without the ") + move + ": out of reach");
        }
    }
    for (std::size_t i = 0; i < map.checkpoints.size(); ++i) {
        const RouteResult& r = results[3 + i];
        const std::string where = "checkpoint " + std::to_string(i + 1) + " (" +
                                  cellText(map.checkpoints[i]) + ")";
        // With the checkpoint's cells blocked, reaching the goal means there is a way round it.
        // The message shows the part of that way nearest the checkpoint.
        if (r.reachable) {
            problems.push_back(where + " is not on every route: " + goal +
                               " is reached around it by " + routeNear(r, map.checkpoints[i]));
        } else {
            figures.push_back(where + ": every route passes it");
        }
    }
    return problems;
}

// Collects the '^' cells and splits them into groups joined by their sides, one group per
// checkpoint. Cells touching just at a corner form separate checkpoints. The set is ordered by
// column and then row, so the groups are numbered from left to right by their leftmost cell.
std::vector<std::vector<std::pair<int, int>>> checkpointsOf(const LevelSource& src) {
    std::set<std::pair<int, int>> cells;
    for (int r = 0; r < src.rowCount(); ++r) {
        for (int c = 0; c < src.columns(); ++c) {
            if (src.at(c, r) == '^') {
                cells.insert({floorDiv(src.originX, CELL_PX) + c, floorDiv(src.originY, CELL_PX) + r});
            }
        }
    }
    std::vector<std::vector<std::pair<int, int>>> out;
    while (!cells.empty()) {
        std::vector<std::pair<int, int>> group, todo = {*cells.begin()};
        cells.erase(cells.begin());
        while (!todo.empty()) {
            const auto cell = todo.back();
            todo.pop_back();
            group.push_back(cell);
            for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const std::pair<int, int> next{cell.first + d.first, cell.second + d.second};
                // Erasing doubles as the visited mark: it returns 0 for cells that were no marks
                // or are already in a group, so no cell is queued twice.
                if (cells.erase(next) != 0) {
                    todo.push_back(next);
                }
            }
        }
        out.push_back(group);
    }
    return out;
}

std::vector<std::string> checkRoutes(const fs::path& gameDir, const fs::path& contentDir,
                                     int onlyLevel) {
    std::vector<std::string> problems;
    const fs::path g = gameDir / "Graphics";
    for (int level = 1; level <= 3; ++level) {
        if (onlyLevel != 0 && level != onlyLevel) {
            continue;
        }
        const std::string name = "level" + std::to_string(level);
        std::ifstream in(g / (name + ".level"));
        if (!in) {
            continue; // the level check names a missing file
        }
        RouteMap map;
        // Levels 1 and 2 end at an x position. Level 3 gets 0, which makes a box of type 39 its
        // goal.
        map.exitX = level == 1 ? 9350 : (level == 2 ? 9600 : 0);
        const auto types = readItemTypes((g / (name + ".items")).string());
        const auto rects = readTilesFile((g / (name + ".tiles")).string());
        // The readers share one stream, so header, four tile layers, shapes and items must be read
        // in this order. The layers are read just to get past them.
        readLevelHeader(in);
        for (int l = 0; l < 4; ++l) {
            readTileLayer(in, rects.size() + 1);
        }
        for (const ShapeRecord& s : readShapeRecords(in)) {
            map.boxes.push_back({s.x, s.y, s.width, s.height, s.id});
        }
        for (const ItemPlacement& p : readItemPlacements(in)) {
            // A placement that refers to no item type has no size and is left out of the pickups.
            if (p.shallowItemRef < types.size()) {
                const auto& t = types[p.shallowItemRef];
                map.pickups.push_back({p.x, p.y, t.width, t.height, t.collisionType});
            }
        }
        const fs::path source = contentDir / "levels" / (name + ".txt");
        // Without a level source there are no checkpoints to test, but the other route checks
        // still run.
        if (fs::exists(source)) {
            map.checkpoints = checkpointsOf(loadLevelSource(source));
        }
        std::vector<std::string> figures;
        for (const std::string& p : checkRouteMap(map, figures)) {
            problems.push_back(name + ".level: route: " + p);
        }
        // The figures go to standard output; the returned list holds problems alone.
        for (const std::string& f : figures) {
            std::cout << name << ": " << f << '\n';
        }
    }
    return problems;
}

} // namespace content
